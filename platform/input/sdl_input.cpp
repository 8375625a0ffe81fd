// Devices through SDL. An event watch sees every event as it enters SDL's queue (the OS's, and those pushed with
// SDL_PushEvent), whoever empties the queue later; Collect turns what it saw into our events on the main
// thread, and opens and closes game controllers there.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "platform/input.h"
#include "platform/input/sdl_keys.h"

namespace {

// SDL axes run from -32768 to 32767. This maps 32767 to 1, and -32768 to slightly below -1, which
// TranslatePadAxis clamps.
constexpr float kAxisScale = 1.0f / 32767.0f;

// Last scaled value of each axis of one pad. SDL reports one axis per event, while the dead zone
// needs a stick's x and y together. An axis that has not reported yet counts as 0.
struct PadAxes {
    std::array<float, SDL_CONTROLLER_AXIS_MAX> raw{};
};

// Watch copies input events into pending on whichever thread raised them, and Collect translates
// them later. Only pending is shared between the two, under guard; controllers, axes and fingers
// are touched during translation and destruction without a lock, so Collect must not run on two
// threads at once. The object owns its open controllers and the subsystem reference taken by
// MakeSdlInputBackend. SDL holds its address as the watch's user data, so it can be neither copied
// nor moved.
class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend() { SDL_AddEventWatch(&SdlInputBackend::Watch, this); }
    ~SdlInputBackend() override
    {
        // The watch goes first so that SDL stops calling into an object being destroyed.
        // Controllers are closed while their subsystem is still running, and the quit comes last,
        // matching the init in MakeSdlInputBackend.
        SDL_DelEventWatch(&SdlInputBackend::Watch, this);
        for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void Collect(std::vector<InputEvent>& out) override
    {
        std::vector<SDL_Event> seen;
        {
            const std::lock_guard<std::mutex> lock(guard);
            // The swap keeps the lock short and leaves pending empty. Translation runs unlocked
            // because it calls SDL: an event raised meanwhile on this thread re-enters Watch,
            // which would deadlock on a mutex already held. Such an event waits for the next
            // Collect.
            seen.swap(pending);
        }
        for (const SDL_Event& event : seen) Translate(event, out);
    }

private:
    static int SDLCALL Watch(void* self, SDL_Event* event)
    {
        auto* backend = static_cast<SdlInputBackend*>(self);
        // Filtering before locking spares other events the lock and the copy.
        if (!IsInput(event->type)) return 0;
        const std::lock_guard<std::mutex> lock(backend->guard);
        // The event is copied because the pointer is good only during the callback. Typed text
        // lies inside SDL_Event itself, so the copy carries it along.
        backend->pending.push_back(*event);
        // SDL ignores the result of a watch, so 0 does not drop the event from its queue.
        return 0;
    }

    // Must list each type Translate handles; a case added there alone would see no events.
    static bool IsInput(Uint32 type)
    {
        switch (type) {
        case SDL_KEYDOWN: case SDL_KEYUP: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: case SDL_TEXTINPUT: case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED: case SDL_CONTROLLERDEVICEREMOVED: case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION: return true;
        default: return false;
        }
    }

    // The window's size in pixels, for turning SDL's top-down and normalised positions into ours.
    static Vector2 WindowSize(Uint32 windowId)
    {
        // An event without a usable window falls back to the window under the mouse, then to the
        // one with keyboard focus. With none, the empty result tells callers that the size is
        // unknown.
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!window) window = SDL_GetMouseFocus();
        if (!window) window = SDL_GetKeyboardFocus();
        if (!window) return {};
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    static Vector2 PixelPosition(Uint32 windowId, int x, int y)
    {
        const Vector2 size = WindowSize(windowId);
        // The extra 1 maps pixel rows onto pixel rows: in a window 720 high, y 0 becomes 719 and y
        // 719 becomes 0. With no known height, y stays as SDL gave it.
        const float flipped = size.y > 0.0f ? size.y - 1.0f - static_cast<float>(y) : static_cast<float>(y);
        return {static_cast<float>(x), flipped};
    }

    void Translate(const SDL_Event& event, std::vector<InputEvent>& out)
    {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(event.key, out); break;
        case SDL_MOUSEMOTION: {
            InputEvent moved{InputEventKind::MouseMove};
            moved.position = PixelPosition(event.motion.windowID, event.motion.x, event.motion.y);
            out.push_back(moved);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: TranslateMouseButton(event.button, out); break;
        case SDL_MOUSEWHEEL: {
            InputEvent wheel{InputEventKind::MouseScroll};
            // SDL_MOUSEWHEEL_FLIPPED means the amounts arrive with reversed sign, as with natural
            // scrolling; multiplying by -1 turns them back.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel.position = {event.wheel.preciseX * sign, event.wheel.preciseY * sign};
            out.push_back(wheel);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent typed{InputEventKind::Text};
            typed.name = event.text.text;
            out.push_back(typed);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event.tfinger, out); break;
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which, out); break;
        // The two device events differ in what which means: a device index when added, an instance
        // id when removed.
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which, out); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: TranslatePadButton(event.cbutton, out); break;
        case SDL_CONTROLLERAXISMOTION: TranslatePadAxis(event.caxis, out); break;
        default: break;
        }
    }

    static void TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out)
    {
        if (key.repeat) return;   // held keys stay held; the OS's repeats are no new presses
        const KeyCode code = input::FromSdlKey(key.keysym.sym);
        // Keys without a KeyCode are dropped on press and release alike.
        if (code == KeyCode::None) return;
        InputEvent event{key.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp};
        event.key = code;
        out.push_back(event);
    }

    static void TranslateMouseButton(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out)
    {
        KeyCode code = KeyCode::None;
        if (button.button == SDL_BUTTON_LEFT) code = KeyCode::Mouse0;
        // SDL numbers the middle button 2 and the right one 3, while here right is Mouse1 and
        // middle is Mouse2, so the codes are matched by name and not by arithmetic.
        if (button.button == SDL_BUTTON_RIGHT) code = KeyCode::Mouse1;
        if (button.button == SDL_BUTTON_MIDDLE) code = KeyCode::Mouse2;
        if (code == KeyCode::None) return;
        // The move goes out before the button event, so a reader taking events in order knows
        // where the click happened even if no motion came before it.
        InputEvent moved{InputEventKind::MouseMove};
        moved.position = PixelPosition(button.windowID, button.x, button.y);
        out.push_back(moved);
        InputEvent event{button.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp};
        event.key = code;
        out.push_back(event);
    }

    // SDL's finger ids are large numbers; ours are the smallest free index, as touch screens number fingers.
    int FingerIndex(SDL_FingerID finger, bool down)
    {
        const auto found = fingers.find(finger);
        if (found != fingers.end()) return found->second;
        // Only a finger going down gets a new index. A motion or lift from an unknown finger
        // returns -1, and TranslateFinger drops it.
        if (!down) return -1;
        int index = 0;
        // Tries 0, 1, 2 and so on until no current finger holds the number: with 0 and 2 in use,
        // the next finger gets 1.
        while (std::any_of(fingers.begin(), fingers.end(), [index](const auto& entry) { return entry.second == index; })) {
            ++index;
        }
        fingers[finger] = index;
        return index;
    }

    void TranslateFinger(const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& out)
    {
        const int index = FingerIndex(finger.fingerId, finger.type == SDL_FINGERDOWN);
        if (index < 0) return;
        Vector2 size = WindowSize(finger.windowID);
        // Without a window the position stays normalised, in 0 to 1, instead of collapsing to
        // zero.
        if (size.x <= 0.0f) size = {1.0f, 1.0f};
        InputEvent event{finger.type == SDL_FINGERDOWN   ? InputEventKind::TouchDown
                         : finger.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                         : InputEventKind::TouchMove};
        event.device = index;
        // Finger positions are fractions of the window with y downwards: y 0.25 in a window 800
        // high becomes 600.
        event.position = {finger.x * size.x, (1.0f - finger.y) * size.y};
        out.push_back(event);
        // Erased after the event has taken its index, which is then free for the next finger.
        if (finger.type == SDL_FINGERUP) fingers.erase(finger.fingerId);
    }

    void OpenController(int deviceIndex, std::vector<InputEvent>& out)
    {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) return;   // gone again, or not a game controller
        // The instance id stays with the pad while it is connected, and button and axis events
        // carry it; the device index can shift as pads come and go.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (controllers.count(id)) {
            SDL_GameControllerClose(controller);   // opened twice: SDL counts, one close evens it
            return;
        }
        controllers[id] = controller;
        InputEvent event{InputEventKind::GamepadAdded};
        event.device = id;
        const char* name = SDL_GameControllerName(controller);
        // SDL may return null for the name, which must not be assigned to a std::string.
        event.name = name ? name : "Gamepad";
        out.push_back(event);
    }

    void CloseController(int instanceId, std::vector<InputEvent>& out)
    {
        const auto found = controllers.find(instanceId);
        if (found != controllers.end()) {
            SDL_GameControllerClose(found->second);
            controllers.erase(found);
        }
        // Drops the stored axis values as well, so the map keeps no entry for a pad that has gone.
        axes.erase(instanceId);
        InputEvent event{InputEventKind::GamepadRemoved};
        event.device = instanceId;
        out.push_back(event);
    }

    static void TranslatePadButton(const SDL_ControllerButtonEvent& button, std::vector<InputEvent>& out)
    {
        const auto which = input::FromSdlButton(button.button);
        if (!which) return;
        InputEvent event{button.state == SDL_PRESSED ? InputEventKind::GamepadButtonDown
                                                     : InputEventKind::GamepadButtonUp};
        event.device = button.which;
        event.button = *which;
        out.push_back(event);
    }

    void TranslatePadAxis(const SDL_ControllerAxisEvent& motion, std::vector<InputEvent>& out)
    {
        // Keeps the index inside raw, which has SDL_CONTROLLER_AXIS_MAX entries.
        if (motion.axis >= SDL_CONTROLLER_AXIS_MAX) return;
        PadAxes& pad = axes[motion.which];
        pad.raw[motion.axis] = std::max(-1.0f, static_cast<float>(motion.value) * kAxisScale);
        const auto emit = [&](GamepadAxis axis, float value) {
            InputEvent event{InputEventKind::GamepadAxisMove};
            event.device = motion.which;
            event.axis = axis;
            event.value = value;
            out.push_back(event);
        };
        switch (motion.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        // Either axis of a stick sends both values, because the dead zone works on their combined
        // length: moving x alone can change the resulting y.
        case SDL_CONTROLLER_AXIS_LEFTY: {
            // SDL's y grows downwards; ours grows up.
            const Vector2 stick = input::StickWithDeadZone(pad.raw[SDL_CONTROLLER_AXIS_LEFTX], -pad.raw[SDL_CONTROLLER_AXIS_LEFTY]);
            emit(GamepadAxis::LeftStickX, stick.x);
            emit(GamepadAxis::LeftStickY, stick.y);
            break;
        }
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: {
            const Vector2 stick =
                input::StickWithDeadZone(pad.raw[SDL_CONTROLLER_AXIS_RIGHTX], -pad.raw[SDL_CONTROLLER_AXIS_RIGHTY]);
            emit(GamepadAxis::RightStickX, stick.x);
            emit(GamepadAxis::RightStickY, stick.y);
            break;
        }
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: emit(GamepadAxis::LeftTrigger, std::max(0.0f, pad.raw[motion.axis])); break;
        // The bounds check and the cases above leave only the right trigger for default.
        default: emit(GamepadAxis::RightTrigger, std::max(0.0f, pad.raw[motion.axis])); break;
        }
    }

    std::mutex guard;
    std::vector<SDL_Event> pending;   // filled by the watch, on whichever thread pushed
    // Open handles by instance id; each entry stands for one SDL open that needs one close.
    std::map<int, SDL_GameController*> controllers;
    std::map<int, PadAxes> axes;
    std::map<SDL_FingerID, int> fingers;
};

}  // namespace

// Returns null and fills whyNot when SDL cannot start; on success whyNot is left alone. The
// subsystems must be running before the constructor adds its watch, and the destructor quits the
// same two flags.
std::unique_ptr<InputBackend> MakeSdlInputBackend(std::string& whyNot)
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        whyNot = std::string("SDL input could not start: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlInputBackend>();
}
