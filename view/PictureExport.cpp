// The view drawn into a picture file: off screen, into a framebuffer of its
// own on the view's one context, so that the window itself never changes.

// The framebuffer functions are OpenGL 3.0's, which the library exports:
// asked for before any header includes gl.h.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "PackingCanvas.h"

#include <wx/image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// A framebuffer with colour and alpha, and depth, bound while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(GLsizei width, GLsizei height)
    {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete = false;

private:
    GLuint framebuffer = 0;
    GLuint buffers[2] = {0, 0};
};

// Writes the image beside the target and renames it into place: a failed
// write never leaves half a picture under the name asked for.
std::optional<std::string> writePng(const wxImage& image, const std::string& path)
{
    const std::filesystem::path target(path);
    const std::filesystem::path temporary
        = target.parent_path() / (".~" + target.filename().string() + "." + std::to_string(::getpid()));
    if (!image.SaveFile(wxString::FromUTF8(temporary.string()), wxBITMAP_TYPE_PNG)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return path + ": cannot write the picture there";
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return path + ": cannot put the picture in place";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> PackingCanvas::savePicture(const std::string& path, int scale, PictureBackground background)
{
    if (!makeCurrent()) {
        return "there is no picture to save: the view has no OpenGL";
    }
    if (!glInitialised) {
        initGL();
        glInitialised = true;
    }
    const wxSize client = GetClientSize();
    const double physical = GetContentScaleFactor() * scale;
    const auto width = static_cast<GLsizei>(std::lround(client.x * physical));
    const auto height = static_cast<GLsizei>(std::lround(client.y * physical));
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        return "the view is too small or too large for a picture of " + std::to_string(width) + " \u00d7 "
            + std::to_string(height) + " pixels";
    }

    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    {
        OffscreenTarget target(width, height);
        if (!target.complete) {
            return "this display's OpenGL cannot draw a picture off screen";
        }
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        // Transparent: the view's background, but with no cover at all, so
        // that only what is drawn covers the page; the faint outlines keep
        // their faintness as a part cover.
        if (background == PictureBackground::White) {
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        } else {
            glClearColor(clear[0], clear[1], clear[2], 0.0f);
        }
        pictureScale = scale;
        setupProjection();
        render();
        glFinish();
        pictureScale = 1;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
    }
    glReadBuffer(GL_BACK);
    setupProjection();

    // OpenGL's rows run from the bottom up, an image's from the top down.
    wxImage image(width, height, false);
    if (background == PictureBackground::Transparent) {
        image.InitAlpha();
    }
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (GLsizei row = 0; row < height; ++row) {
        const unsigned char* from = pixels.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
        for (GLsizei column = 0; column < width; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * width + column;
            rgb[3 * at] = from[4 * column];
            rgb[3 * at + 1] = from[4 * column + 1];
            rgb[3 * at + 2] = from[4 * column + 2];
            if (alpha != nullptr) {
                alpha[at] = from[4 * column + 3];
            }
        }
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    Refresh(false);
    return writePng(image, path);
}
