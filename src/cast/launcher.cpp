#include "cast/cast.hpp"

Geometry build_launcher() { return {}; }
