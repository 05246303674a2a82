// The route's obstacles dressed as freight boxes standing exactly on the blocks the player collides with.
#include <cmath>

#include "port/scenery.hpp"
#include "port/scenery_shapes.hpp"

namespace {

constexpr std::array<float, 3> TOP_HEIGHT{2.05f, 2.25f, 2.15f};

struct Trim {
    std::array<uint32_t, 6> bodies; // by block index
    uint32_t base, lid;
};
constexpr std::array<Trim, 3> TRIMS{{
    {{0x138B98, 0xEF4938, 0xE99131, 0x138B98, 0x138B98, 0x138B98}, 0x325576, 0xFFF1CA},
    {{0xFF8152, 0x25879A, 0xEFA433, 0xC34445, 0x497FB4, 0x497FB4}, 0x373958, 0x373958},
    {{0x39407A, 0x39407A, 0x39407A, 0x39407A, 0x39407A, 0x39407A}, 0x202653, 0x202653},
}};

constexpr uint32_t CREAM = 0xFFF1CA;
constexpr uint32_t NAVY = 0x25435E;
constexpr uint32_t PAPER_WHITE = 0xFFFDF0;
constexpr uint32_t SEAL_RED = 0xEF4938;

// One side face of a box body: shapes are given as (u, y) with u along the face from its middle, and lifted
// off the face by d so that later layers lie in front of earlier ones.
struct BodyFace {
    glm::vec3 middle; // on the face plane, at y = 0
    glm::vec3 u;      // unit, along the face
    glm::vec3 out;    // unit, outward normal
    float w;          // half-width of the block along u

    glm::vec3 at(float u_, float y, float d) const { return middle + u * u_ + glm::vec3{0, y, 0} + out * d; }

    void polygon(Geometry &g, std::array<float, 8> uy, int count, float d, uint32_t colour) const {
        std::array<glm::vec3, 4> p{};
        for (int i = 0; i < count; ++i)
            p[size_t(i)] = at(uy[size_t(2 * i)], uy[size_t(2 * i + 1)], d);
        add_face_towards(g, p, count, colour, out);
    }
    void rect(Geometry &g, float u0, float u1, float y0, float y1, float d, uint32_t colour) const {
        polygon(g, {u0, y0, u1, y0, u1, y1, u0, y1}, 4, d, colour);
    }
    // The same rectangle on both sides of the middle.
    void pair(Geometry &g, float u0, float u1, float y0, float y1, float d, uint32_t colour) const {
        rect(g, -u1, -u0, y0, y1, d, colour);
        rect(g, u0, u1, y0, y1, d, colour);
    }
    void diamond(Geometry &g, float u, float y, float half, float d, uint32_t colour) const {
        polygon(g, {u, y - half, u + half, y, u, y + half, u - half, y}, 4, d, colour);
    }
};

void mark_quay(Geometry &g, const BodyFace &f) {
    const float w = f.w;
    f.pair(g, w - 0.32f, w - 0.14f, 0.21f, 1.84f, 0.012f, CREAM);
    f.rect(g, -(w - 0.37f), w - 0.37f, 0.945f, 1.105f, 0.011f, 0x25435E);
    f.rect(g, -0.58f, 0.58f, 0.665f, 1.385f, 0.022f, CREAM);
    f.polygon(g, {0.58f, 1.35f, 0.0f, 0.874f, -0.58f, 1.35f}, 3, 0.027f, NAVY);
    f.polygon(g, {0.58f, 1.385f, 0.0f, 0.996f, -0.58f, 1.385f}, 3, 0.031f, PAPER_WHITE);
    f.diamond(g, 0.0f, 0.979f, 0.093f, 0.035f, SEAL_RED);
    f.pair(g, w - 0.365f, w - 0.095f, 0.495f, 0.735f, 0.025f, 0xFFBD39);
}

void mark_port(Geometry &g, const BodyFace &f, const Palette &palette) {
    const float w = f.w;
    f.pair(g, w - 0.32f, w - 0.14f, 0.21f, 2.04f, 0.012f, palette[19]);
    for (int k : {2, 1, 0, -1, -2}) {
        const float u = float(k) * (w - 0.5f) / 2.0f;
        f.rect(g, u - 0.0525f, u + 0.0525f, 0.39f, 1.86f, 0.010f, palette[4]);
    }
    f.rect(g, -0.46f, 0.46f, 0.955f, 1.635f, 0.020f, palette[19]);
    f.rect(g, -0.36f, 0.36f, 1.072f, 1.518f, 0.030f, CREAM);
    f.polygon(g, {0.36f, 1.497f, 0.0f, 1.201f, -0.36f, 1.497f}, 3, 0.034f, NAVY);
    f.polygon(g, {0.36f, 1.518f, 0.0f, 1.277f, -0.36f, 1.518f}, 3, 0.038f, PAPER_WHITE);
    f.diamond(g, 0.0f, 1.266f, 0.058f, 0.042f, SEAL_RED);
}

void mark_reef(Geometry &g, const BodyFace &f, const Palette &palette, uint32_t glow) {
    const float w = f.w;
    f.pair(g, w - 0.32f, w - 0.14f, 0.21f, 1.94f, 0.012f, glow);
    f.rect(g, -(w - 0.275f), w - 0.275f, 1.77f, 1.90f, 0.013f, glow);
    f.diamond(g, 0.0f, 1.075f, 0.66f, 0.010f, palette[19]);
    f.diamond(g, 0.0f, 1.075f, 0.51f, 0.021f, glow);
    f.diamond(g, 0.0f, 1.075f, 0.27f, 0.032f, CREAM);
}

} // namespace

void add_freight(Geometry &g, const Palette &palette, int route, const Block &b, size_t index) {
    const size_t r = size_t(route);
    const float top = TOP_HEIGHT[r], body = top - 0.17f;
    const float x = b.x, z = b.z, hx = b.hx, hz = b.hz;

    // The cast shadow falls away from the light, towards +x and -z, and joins the block's foot.
    const float sx = 0.96f, sz = -0.69f;
    add_flat(g,
             {x - hx + sx, z + hz + sz, x + hx + sx, z + hz + sz, x + hx + sx, z - hz + sz, x - hx + sx, z - hz + sz},
             4, 0.015f, palette[4]);
    add_flat(g, {x - hx, z - hz, x - hx + sx, z + hz + sz, x - hx + sx, z - hz + sz}, 3, 0.015f, palette[4]);
    add_flat(g, {x - hx + sx, z + hz + sz, x + hx, z + hz, x + hx + sx, z + hz + sz}, 3, 0.015f, palette[4]);
    add_flat_rect(g, x - hx - 0.155f, x + hx + 0.155f, z - hz - 0.155f, z + hz + 0.155f, 0.021f, palette[5]);

    const Trim &trim = TRIMS[r];
    add_box(g, {x, 0.085f + body / 2.0f, z}, {2.0f * hx - 0.08f, body, 2.0f * hz - 0.08f}, {0, 0, 0},
            trim.bodies[index % trim.bodies.size()]);
    add_box(g, {x, 0.11f, z}, {2.0f * hx, 0.24f, 2.0f * hz}, {0, 0, 0}, trim.base);
    add_box(g, {x, top - 0.105f, z}, {2.0f * hx, 0.21f, 2.0f * hz}, {0, 0, 0}, trim.lid);

    // Markings on the body's faces in the order -z, +x, +z, -x.
    const float bx = hx - 0.04f, bz = hz - 0.04f;
    const std::array<BodyFace, 4> faces{{
        {{x, 0, z - bz}, {-1, 0, 0}, {0, 0, -1}, hx},
        {{x + bx, 0, z}, {0, 0, -1}, {1, 0, 0}, hz},
        {{x, 0, z + bz}, {1, 0, 0}, {0, 0, 1}, hx},
        {{x - bx, 0, z}, {0, 0, 1}, {-1, 0, 0}, hz},
    }};
    const uint32_t glow = index % 3 == 0 ? 0xFF6198 : 0x57FFF0;
    for (const BodyFace &f : faces) {
        if (route == 0)
            mark_quay(g, f);
        else if (route == 1)
            mark_port(g, f, palette);
        else
            mark_reef(g, f, palette, glow);
    }
}
