// Makes the game's clip set at build time: soundgen RECIPE.json OUTPUT_FOLDER writes one 16-bit WAV file per
// clip of the recipe (in the clip's sub-folder when it names one) and exits non-zero on the first problem. The
// folder is build output: a run cut short is made again, as the build marks it made only after a whole run.
#include <cstdio>
#include <string>

#include "Recipe.h"
#include "Synth.h"
#include "platform/audio_files.h"
#include "platform/files.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen RECIPE.json OUTPUT_FOLDER\n");
        return 2;
    }
    const TextRead text = Files::ReadAllText(argv[1]);
    if (!text.value) {
        std::fprintf(stderr, "soundgen: %s\n", text.error.c_str());
        return 1;
    }
    const RecipeRead recipes = ReadRecipes(*text.value);
    if (!recipes.error.empty()) {
        std::fprintf(stderr, "soundgen: %s: %s\n", argv[1], recipes.error.c_str());
        return 1;
    }
    for (const ClipRecipe& clip : recipes.clips) {
        const SynthResult made = Synthesize(clip);
        if (!made.error.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", made.error.c_str());
            return 1;
        }
        const std::string folder = clip.folder.empty() ? argv[2] : Files::Combine(argv[2], clip.folder);
        const FileResult created = Files::CreateDirectory(folder);
        const FileResult written =
            created ? Files::WriteAllBytes(Files::Combine(folder, clip.name + ".wav"), EncodeWav16(made.samples, clip.channels, clip.rate))
                    : created;
        if (!written) {
            std::fprintf(stderr, "soundgen: %s\n", written.error.c_str());
            return 1;
        }
    }
    std::printf("soundgen: %zu clips in %s\n", recipes.clips.size(), argv[2]);
    return 0;
}
