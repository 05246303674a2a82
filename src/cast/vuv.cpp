#include "cast/cast.hpp"

Geometry build_vuv(int) { return {}; }
