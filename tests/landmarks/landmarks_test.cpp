#include <gtest/gtest.h>

#include "port/landmarks.hpp"
