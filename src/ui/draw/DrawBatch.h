// The drawing library's batch: inside a frame the primitives and most texts are gathered into
// vertex arrays and drawn with a few calls, in the order they were given and with the same pixels
// as drawn one by one in immediate mode.
#pragma once

#include <GL/gl.h>

// Turns gathering on (the default) or off; with it off every frame is drawn in immediate mode,
// call by call. Takes effect at the next BeginDrawBatch.
void SetDrawBatching(bool isOn);

// Starts gathering for one frame in a window of width x height. The first time, the bitmap
// fonts' glyphs are read. Does nothing while gathering is off.
void BeginDrawBatch(int width, int height);

// Draws what was gathered and stops gathering; the OpenGL state is left as found.
void EndDrawBatch();

// Draws what was gathered so far. Code that makes its own OpenGL calls during a frame (drawing,
// reading pixels back, or changing any state: viewport, matrices, enables, colour, textures)
// calls it first; the drawing library then takes the state as it finds it afterwards.
void FlushDrawBatch();

// Takes a glBitmap call made while the bitmap fonts' glyphs are read, which draws nothing, and
// returns true; false for any other call, which the caller passes on to the GL library. A program
// that puts a glBitmap of its own ahead of the GL library's calls it first.
bool TakeGlyphBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                     const GLubyte* bitmap);

// Deletes the glyphs' texture, which frames otherwise keep: for when the OpenGL context goes, as
// around a video mode change (ReleaseTextures). The next frame with text makes it again.
void ReleaseGlyphTexture();

// Sets the OpenGL viewport. While gathering, the same viewport again costs nothing and another
// draws what was gathered first.
void SetDrawViewport(int x, int y, int width, int height);
