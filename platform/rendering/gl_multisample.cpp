/*
 * Owns a framebuffer with multisampled colour and depth storage. BindCleared makes it on first
 * use, remakes it when the size or sample count changes, and clears it; Bind returns to it without
 * clearing, and ResolveInto turns its samples into a single-sampled picture. Apart from Release's
 * check of the context token, the calls expect a current OpenGL context.
 */
#include "platform/rendering/gl_multisample.h"

#include <algorithm>

namespace gl {

MultisampleTarget::~MultisampleTarget()
{
    Release();
}

void MultisampleTarget::Release()
{
    // Once the context is gone its objects are gone too, and no OpenGL call may be made.
    if (!context || !*context) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
}

int MultisampleTarget::MaxSamples()
{
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::max(1, static_cast<int>(most));
}

void MultisampleTarget::BindCleared(int targetWidth, int targetHeight, int samples)
{
    // The framebuffer test covers the first call and one after Release.
    if (targetWidth != width || targetHeight != height || samples != sampleCount || !framebuffer) {
        Release();
        width = targetWidth;
        height = targetHeight;
        sampleCount = samples;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    Bind();
    // A clear obeys the scissor, depth mask and colour mask, so all are opened first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void MultisampleTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void MultisampleTarget::ResolveInto(GLuint destination) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glDisable(GL_SCISSOR_TEST);
    // A multisampled blit cannot scale, so both rectangles are the same.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gl
