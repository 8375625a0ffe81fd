// The clip set the build made holds every clip content asks for, each a sound the reader takes.
#include <gtest/gtest.h>

#include "content/setup/AudioSetup.h"
#include "content/Content.h"
#include "platform/audio_files.h"
#include "platform/files.h"

TEST(ClipSet, EveryClipTheContentNamesExistsAndDecodes)
{
    const std::vector<std::string> names = ContentAudioClipNames();
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AudioClipLoad load = LoadAudioClip(Files::Combine(DefaultSoundsDir(), name + ".wav"), name);
        ASSERT_TRUE(load.clip) << load.error;
        EXPECT_GT(load.clip->length(), 0.05f);
    }
}
