#pragma once
// OpenGL 3.3 core on the desktop, OpenGL ES 3.0 on phones and WebGL2 in a browser: the
// renderer uses only what both have. Desktop Mesa exports every core entry point, so no loader is needed.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
