/*
 * Registers a threaded callback with the engine log while enabled and passes each message on to
 * the listeners. Errors are stored before the line is raised, so a listener that then asks for the
 * count finds its own error included.
 */
#include "reporting/devtools/ZAV_IngameLog.h"

#include "platform/engine.h"
#include "platform/transform.h"

// The console keeps its lines across scene loads.
void ZAV_IngameLog::Awake()
{
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void ZAV_IngameLog::OnEnable()
{
    // A negative id means not registered; the check prevents a second registration that would
    // deliver lines twice.
    if (callbackId >= 0) return;
    callbackId = engine().log().AddThreadedCallback(
        [this](const std::string& message, const std::string& context, LogType type) {
            HandleLog(message, context, type);
        });
}

void ZAV_IngameLog::OnDisable()
{
    if (callbackId < 0) return;
    engine().log().RemoveCallback(callbackId);
    callbackId = -1;
}

void ZAV_IngameLog::AddNewLogListener(EventKey key, std::function<void(std::string, LogType)> handler)
{
    std::lock_guard lock(newLogMutex);
    NewLog.Add(key, std::move(handler));
}

void ZAV_IngameLog::RemoveNewLogListener(EventKey key)
{
    std::lock_guard lock(newLogMutex);
    NewLog.Remove(key);
}

void ZAV_IngameLog::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type)
{
    std::string text = logString;
    if (type == LogType::Error || type == LogType::Exception) {
        std::lock_guard lock(errorMutex);
        error_output.push_back(logString);
        // The stored error is the message alone; listeners also get the stack trace, after a
        // newline.
        text += "\n" + stackTrace;
    }
    // The error lock is already released here, so the two are never held together. A handler must
    // not add or remove listeners, which would lock this mutex again on the same thread.
    std::lock_guard lock(newLogMutex);
    NewLog.Raise(text, type);
}

int ZAV_IngameLog::GetNumErrors() const
{
    std::lock_guard lock(errorMutex);
    return static_cast<int>(error_output.size());
}

void ZAV_IngameLog::ClearError()
{
    std::lock_guard lock(errorMutex);
    error_output.clear();
}

std::vector<std::string> ZAV_IngameLog::ErrorOutput() const
{
    std::lock_guard lock(errorMutex);
    return error_output;
}
