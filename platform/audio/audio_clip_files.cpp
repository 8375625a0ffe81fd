/*
 * Turns WAV files into audio clips, one path at a time or a whole folder in one pass. The folder
 * pass lists the files, sends each .wav through the single-file loader and registers the clip
 * under the bare file name. A file that fails is logged and skipped, so it costs only its own
 * clip.
 */
#include "platform/audio_files.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"

AudioClipLoad LoadAudioClip(const std::string& path, std::string name, ClipSamples kept)
{
    BytesRead read = Files::ReadAllBytes(path, kMaxWavFileBytes);
    if (!read.value) return {nullptr, read.error};
    WavRead wav = ReadWav(*read.value, kept);
    if (!wav.sound) return {nullptr, path + ": " + wav.error};
    if (kept == ClipSamples::LengthOnly) {
        return {AudioClip::Create(std::move(name), wav.sound->frames, wav.sound->channels, wav.sound->frequency), {}};
    }
    return {AudioClip::FromSound(std::move(name), std::move(*wav.sound)), {}};
}

int RegisterAudioClips(Resources& table, const std::string& folder, Logger& log, ClipSamples kept)
{
    const FileListing listing = Files::ListFiles(folder);
    if (!listing.error.empty()) {
        log.Error("Sound clips: " + listing.error + "; the game plays no clips", "Audio");
        return 0;
    }
    int registered = 0;
    for (const std::string& path : listing.value) {
        if (!path.ends_with(".wav")) continue;
        const std::size_t slash = path.find_last_of(kDirectorySeparator);
        // The 4 is the length of ".wav": "a/door.wav" has 10 characters and its slash at 1, so 10
        // - 1 - 1 - 4 = 4 characters from index 2 give "door".
        std::string name = path.substr(slash + 1, path.size() - slash - 1 - 4);
        AudioClipLoad load = LoadAudioClip(path, name, kept);
        if (!load.clip) {
            log.Error("Sound clip '" + name + "' is not loaded: " + load.error, "Audio");
            continue;
        }
        table.Register(std::move(name), std::const_pointer_cast<AudioClip>(load.clip));
        ++registered;
    }
    return registered;
}
