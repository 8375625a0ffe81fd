// The colour pass over the finished screen picture, before the UI: the global colour table "_LUT" under the
// keyword "ZAV_LUT", the vignette ("_VigInt", "_VigSurface", "_VigColor") under "ZAV_VIG".
#include "platform/rendering/gl_backend.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"

namespace gl {

// Copies the screen's picture into gradeTarget, then draws it back over the screen through the
// grade program. It does nothing when no view reached the screen, or when neither effect is on.
void GlRenderBackend::ApplyGrade()
{
    const ShaderGlobals* globals = gradeGlobals;
    // Cleared before any early return, so the pointer is used once and not carried into a later
    // frame.
    gradeGlobals = nullptr;
    if (!globals) return;
    const auto table = globals->GetGlobalTexture(PropertyToID("_LUT"));
    // The keyword without a table counts as off; the vignette can still run alone.
    const bool grade = globals->IsKeywordEnabled("ZAV_LUT") && table;
    const bool vignette = globals->IsKeywordEnabled("ZAV_VIG");
    if (!grade && !vignette) return;
    // Asked for before any binding below, since making the screen target changes the bound
    // framebuffer.
    const TargetCopy& screen = cache->Screen(screenWidth, screenHeight);
    if (gradeTarget.width != screen.width || gradeTarget.height != screen.height) {
        if (!gradeTarget.framebuffer) glGenFramebuffers(1, &gradeTarget.framebuffer);
        if (!gradeTarget.color) glGenTextures(1, &gradeTarget.color);
        glBindTexture(GL_TEXTURE_2D, gradeTarget.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screen.width, screen.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The copy has the screen's exact size, so texels and pixels match one to one and need no
        // filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, gradeTarget.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gradeTarget.color, 0);
        gradeTarget.width = screen.width;
        gradeTarget.height = screen.height;
    }
    // The pass reads a copy of the picture: a texture cannot be sampled while it is drawn into.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gradeTarget.framebuffer);
    glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The screen's framebuffer has a depth buffer, which this pass must leave untouched.
    glDepthMask(GL_FALSE);
    const GradeProgram& p = programs.grade;
    glUseProgram(p.program.id());
    glActiveTexture(GL_TEXTURE1);
    // Sampled may upload and bind on the active unit, so unit 1 is selected first. Without a
    // table, white keeps the sampler valid.
    glBindTexture(GL_TEXTURE_2D, grade ? cache->Sampled(table.get()) : cache->White());
    glUniform1i(p.lut, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gradeTarget.color);
    glUniform1i(p.mainTexture, 0);
    glUniform1i(p.grade, grade ? 1 : 0);
    glUniform1i(p.vignette, vignette ? 1 : 0);
    glUniform1f(p.vigIntensity, globals->GetGlobalFloat(PropertyToID("_VigInt")));
    glUniform1f(p.vigSurface, globals->GetGlobalFloat(PropertyToID("_VigSurface")));
    const Color colour = globals->GetGlobalColor(PropertyToID("_VigColor"));
    glUniform3f(p.vigColor, colour.r, colour.g, colour.b);
    glBindVertexArray(emptyVao);
    // Two triangles without vertex attributes; the core profile still requires a bound vertex
    // array.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++building.drawCalls;
    // Restored because a later depth clear would be ignored while the mask is off.
    glDepthMask(GL_TRUE);
}

}  // namespace gl
