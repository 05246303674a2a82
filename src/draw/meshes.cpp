/*
 * Turns a mesh index into triangles or into a name, through two parallel ladders that have to
 * agree with each other. Range checks run in ascending order over scenery, bots and poses, which
 * come from their own builders, and a switch then picks the single meshes. The shadow, letter and
 * orbs are assembled here from boxes, tubes and an ellipsoid, without touching the GPU. An index
 * past the table ends in `fatal` in both functions.
 */
#include "draw/meshes.hpp"

#include "cast/cast.hpp"
#include "draw/scene_plan.hpp"
#include "game/fatal.hpp"
#include "port/scenery.hpp"

Geometry build_shadow() {
    // Two tiers: a wide soft disc and a darker core just above it.
    Geometry g;
    // The disc ends at y 0.016 and the core starts at 0.017; the gap keeps their faces from
    // sharing a plane.
    add_tube(g, {0, 0, 0}, {0, 0.016f, 0}, 12, 0x725564, 0.84f, 0.83f);
    add_tube(g, {0, 0.017f, 0}, {0, 0.019f, 0}, 10, 0x483E55, 0.56f, 0.55f);
    return g;
}

Geometry build_letter() {
    Geometry g;
    add_box(g, {0, 0, 0}, {0.68f, 0.46f, 0.12f}, {0, 0, 0}, 0xDBFFF2);
    // The two halves of the flap's V, then the seal.
    add_box(g, {-0.154f, 0.084f, 0.064f}, {0.405f, 0.046f, 0.02f}, {0, 0, -0.58f}, 0x16A594);
    // Opposite z rotations raise the outer ends. The inner ends meet near y 0.084 - 0.2025 *
    // sin(0.58) = -0.027, where the seal covers the joint.
    add_box(g, {0.154f, 0.084f, 0.064f}, {0.405f, 0.046f, 0.02f}, {0, 0, 0.58f}, 0x16A594);
    add_tube(g, {0, -0.03f, 0.07f}, {0, -0.03f, 0.09f}, 8, 0xFF593E, 0.1f, 0.1f);
    return g;
}

Geometry build_orb(bool returned) {
    // A glowing ball with a pale nose pointing along +z.
    Geometry g;
    add_ellipsoid(g, {0, 0, 0}, {0.205f, 0.205f, 0.205f}, 7, 4, returned ? 0x55FFED : 0xFF3914);
    // The wide end starts inside the ball, whose radius at z 0.12 is about 0.166, so no gap shows
    // around the nose.
    add_tube(g, {0, 0, 0.12f}, {0, 0, 0.21f}, 7, 0xFFF7DC, 0.15f, 0.095f);
    return g;
}

Geometry build_mesh(uint32_t index) {
    if (index < MESH_BOTS)
        return build_scenery(int(index - MESH_SCENERY));
    // Index 10 is 7 past MESH_BOTS, hence kind 7 / 3 = 2 and variant 7 % 3 = 1.
    if (index < MESH_POSES)
        return build_bot(int((index - MESH_BOTS) / 3), int((index - MESH_BOTS) % 3));
    if (index < MESH_LAUNCHER)
        return build_vuv(int(index - MESH_POSES));
    switch (index) {
    case MESH_LAUNCHER:
        return build_launcher();
    case MESH_SHADOW:
        return build_shadow();
    case MESH_LETTER:
        return build_letter();
    case MESH_ORB:
        return build_orb(false);
    case MESH_RETURNED_ORB:
        return build_orb(true);
    default:
        fatal("no mesh " + std::to_string(index));
    }
}

std::string mesh_name(uint32_t index) {
    if (index < MESH_BOTS)
        return "scenery " + std::to_string(index - MESH_SCENERY);
    if (index < MESH_POSES)
        return "bot " + std::to_string((index - MESH_BOTS) / 3) + " " + std::to_string((index - MESH_BOTS) % 3);
    if (index < MESH_LAUNCHER)
        return "pose " + std::to_string(index - MESH_POSES);
    switch (index) {
    case MESH_LAUNCHER:
        return "launcher";
    case MESH_SHADOW:
        return "shadow";
    case MESH_LETTER:
        return "letter";
    case MESH_ORB:
        return "orb";
    case MESH_RETURNED_ORB:
        return "returned_orb";
    default:
        fatal("no mesh " + std::to_string(index));
    }
}
