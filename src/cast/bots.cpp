#include "cast/cast.hpp"

Geometry build_bot(int, int) { return {}; }
