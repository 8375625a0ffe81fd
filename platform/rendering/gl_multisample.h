// The screen's multisampled picture: colour and depth renderbuffers of the screen's size with the frame's sample
// count. The backend draws the screen into it when the frame's first screen camera allows anti-aliasing, and
// resolves it into the screen's own framebuffer before anything reads the screen.
#pragma once

#include "platform/rendering/gl_device.h"

namespace gl {

class MultisampleTarget {
public:
    explicit MultisampleTarget(ContextToken token) : context(std::move(token)) {}
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // The most samples the device draws with (1 when it cannot multisample).
    static int MaxSamples();
    // Binds the framebuffer, (re)made at this size and sample count and cleared to opaque black, as the screen
    // is at the start of a frame.
    void BindCleared(int width, int height, int samples);
    void Bind() const;
    // Copies the picture into framebuffer (single-sampled, same size).
    void ResolveInto(GLuint framebuffer) const;
    int samples() const { return sampleCount; }

private:
    void Release();

    ContextToken context;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int sampleCount = 0;
};

}  // namespace gl
