// The coast lighting: every 3D object is lit, fogged and tinted per vertex by this one program.
#pragma once

#include <string>

// The two stages with the version header for the GL flavour (desktop 330, or GLES 300 es).
std::string coast_vertex_source(bool gles);
std::string coast_fragment_source(bool gles);
