/*
 * Checks which version header each flavour of the shader sources starts with.
 */
#include "draw/shader.hpp"

#include <gtest/gtest.h>

TEST(CoastShader, VersionHeaderPerFlavour) {
    EXPECT_TRUE(coast_vertex_source(true).starts_with("#version 300 es\nprecision highp float;\n"));
    // GLSL ES fragment shaders have no default float precision, so one must be declared.
    EXPECT_TRUE(coast_fragment_source(true).starts_with("#version 300 es\nprecision mediump float;\n"));
    for (const std::string& s : {coast_vertex_source(false), coast_fragment_source(false)}) {
        EXPECT_TRUE(s.starts_with("#version 330\n"));
        EXPECT_EQ(s.find("precision"), std::string::npos);
    }
}
