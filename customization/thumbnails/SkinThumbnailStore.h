// Where skin miniatures are kept: in memory for the run and as PNG files "<id>.png" in the folder "SkinsThumbs"
// of the persistent-data folder, written at the rendered size and read back at half of it. Only ids of
// letters, digits and underscores (1 to 64 of them) ever reach a file name; other ids stay in memory. A file
// that is empty or does not decode reads as none, so the miniature is rendered again. A folder that cannot be
// written keeps the miniature in memory and reports it once as a non-fatal error.
#pragma once

#include <map>
#include <memory>
#include <string>

class Texture;
class Texture2D;

class SkinThumbnailStore {
public:
    static constexpr const char* kFolder = "SkinsThumbs";

    static bool IsStorableID(const std::string& id);

    // The miniature in memory, else the file's at half size; none when neither is there.
    std::shared_ptr<Texture> Get(const std::string& id);
    // Keeps `texture` in memory and writes `pixels` (its read-back, may be null) as the file.
    void Set(const std::string& id, std::shared_ptr<Texture> texture, const Texture2D* pixels);
    // The file of an id, empty when the id may not name a file or there is no persistent-data folder.
    std::string PathOf(const std::string& id) const;

private:
    std::map<std::string, std::shared_ptr<Texture>> memory;
    bool writeFailureReported = false;
};
