// Harbour gear of the container port: shipping containers and the gantry cranes that lift them.
#include "port/props.hpp"

namespace {

constexpr uint32_t TRIM = 0x25435E;
constexpr uint32_t CREAM = 0xFFF1CA;
constexpr uint32_t CRANE_ORANGE = 0xFFAC25;
constexpr uint32_t CRANE_YELLOW = 0xFFDB62;
constexpr uint32_t WARNING_RED = 0xEF4938;

} // namespace

void add_container(Geometry &g, glm::vec3 centre, uint32_t colour) {
    const float x = centre.x, y = centre.y, z = centre.z;
    add_box(g, centre, {4.19f, 1.86f, 2.08f}, {}, colour);
    for (float e : {-1.0f, 1.0f}) {
        // End face at x - 2.13 e, facing -e along x.
        const float end = x - 2.13f * e;
        auto end_panel = [&](float cy, float hy, float cz, float hz, uint32_t c) {
            const glm::vec3 up{0.0f, hy, 0.0f}, across{0.0f, 0.0f, hz};
            if (e < 0.0f)
                add_panel(g, {end, cy, cz}, up, across, c);
            else
                add_panel(g, {end, cy, cz}, across, up, c);
        };
        end_panel(y, 0.82f, z, 0.065f, TRIM);
        end_panel(y, 0.81f, z - 0.71f, 0.06f, TRIM);
        end_panel(y, 0.81f, z + 0.71f, 0.06f, TRIM);
        end_panel(y - 0.18f, 0.085f, z - 0.3763f, 0.18f, CREAM);
        end_panel(y - 0.18f, 0.085f, z + 0.3763f, 0.18f, CREAM);
        // Long face at z + 1.08 e, facing +e along z.
        auto long_panel = [&](float offset, float cx, float hx, float cy, float hy, uint32_t c) {
            const glm::vec3 along{hx, 0.0f, 0.0f}, up{0.0f, hy, 0.0f};
            if (e > 0.0f)
                add_panel(g, {cx, cy, z + offset * e}, along, up, c);
            else
                add_panel(g, {cx, cy, z + offset * e}, up, along, c);
        };
        for (float rib : {-1.85f, -1.45f, 1.45f, 1.85f})
            long_panel(1.08f, x + rib, 0.065f, y, 0.805f, TRIM);
        long_panel(1.08f, x, 1.06f, y, 0.155f, CREAM);
        long_panel(1.11f, x, 0.405f, y, 0.35f, TRIM);
    }
}

void add_crane(Geometry &g, glm::vec3 foot, uint32_t container, int facing, float scale) {
    // Built in the crane's own frame, where the boom reaches towards -x; facing -1 mirrors it along x.
    const float f = facing < 0 ? -1.0f : 1.0f, s = scale;
    auto at = [&](float x, float y, float z) { return foot + s * glm::vec3{f * x, y, z}; };
    auto block = [&](glm::vec3 c, glm::vec3 size, uint32_t colour) {
        add_box(g, at(c.x, c.y, c.z), s * size, {}, colour);
    };
    auto beam = [&](glm::vec3 a, glm::vec3 b, float w, uint32_t colour) {
        add_beam(g, at(a.x, a.y, a.z), at(b.x, b.y, b.z), s * w, s * w, colour);
    };
    for (float lx : {-2.6f, 2.6f})
        for (float lz : {-2.2f, 2.2f}) {
            block({lx, 4.45f, lz}, {0.5f, 8.3f, 0.5f}, CRANE_ORANGE);
            block({lx, 0.25f, lz}, {1.3f, 0.5f, 0.75f}, TRIM);
        }
    for (float lz : {-2.2f, 2.2f}) {
        block({0.0f, 1.05f, lz}, {5.7f, 0.35f, 0.35f}, CRANE_ORANGE);
        beam({-2.45f, 1.25f, lz}, {2.45f, 8.2f, lz}, 0.22f, CRANE_ORANGE);
    }
    for (float lx : {-2.6f, 2.6f})
        block({lx, 8.85f, 0.0f}, {0.65f, 0.6f, 5.0f}, CRANE_ORANGE);
    // The boom: two girders from the back-reach over the portal out towards the deck, with a walkway on top.
    for (float lz : {-0.9f, 0.9f})
        block({-4.0f, 9.5f, lz}, {20.0f, 0.7f, 0.45f}, CRANE_ORANGE);
    block({-4.0f, 9.89f, 0.0f}, {19.0f, 0.08f, 1.5f}, CREAM);
    // Machinery house standing on the walkway over the back-reach, and the counterweight hung below the
    // girders behind it (flush faces of two colours would flicker against each other).
    block({3.6f, 10.64f, 0.0f}, {3.2f, 1.42f, 2.6f}, CRANE_YELLOW);
    block({3.6f, 10.75f, 0.0f}, {3.26f, 0.3f, 2.66f}, TRIM);
    block({3.6f, 11.42f, 0.0f}, {3.45f, 0.16f, 2.85f}, CREAM);
    block({5.55f, 8.97f, 0.0f}, {1.1f, 1.64f, 2.3f}, TRIM);
    // Operator's cab under the boom, looking out over the hanging load.
    block({-3.3f, 8.45f, 1.05f}, {1.3f, 1.1f, 1.1f}, CREAM);
    block({-3.3f, 8.6f, 1.05f}, {1.36f, 0.42f, 1.16f}, TRIM);
    // A-frame with its stays to the boom tip, the middle of the boom and the back-reach.
    const glm::vec3 apex{1.7f, 14.2f, 0.0f};
    for (float lz : {-1.0f, 1.0f}) {
        beam({0.2f, 9.85f, lz}, {1.6f, 14.0f, 0.3f * lz}, 0.32f, CRANE_ORANGE);
        beam({4.2f, 9.85f, lz}, {1.8f, 14.0f, 0.3f * lz}, 0.32f, CRANE_ORANGE);
    }
    block(apex, {0.5f, 0.5f, 1.2f}, CRANE_ORANGE);
    for (float lz : {-0.9f, 0.9f}) {
        beam({apex.x, apex.y, 0.3f * lz}, {-13.6f, 9.85f, lz}, 0.1f, TRIM);
        beam({apex.x, apex.y, 0.3f * lz}, {-6.0f, 9.85f, lz}, 0.1f, TRIM);
    }
    beam(apex, {5.9f, 9.85f, 0.0f}, 0.12f, TRIM);
    block({apex.x, apex.y + 0.38f, 0.0f}, {0.28f, 0.26f, 0.28f}, WARNING_RED);
    block({-13.85f, 9.98f, 0.0f}, {0.28f, 0.2f, 0.28f}, WARNING_RED);
    // Trolley, hoist cables and spreader, with the container it is lifting.
    const float load_x = -7.6f;
    block({load_x, 8.95f, 0.0f}, {1.5f, 0.5f, 2.3f}, TRIM);
    for (float lz : {-0.55f, 0.55f})
        beam({load_x, 8.7f, lz}, {load_x, 4.3f, lz}, 0.05f, TRIM);
    block({load_x, 4.2f, 0.0f}, {4.3f, 0.22f, 1.7f}, CRANE_YELLOW);
    add_container(g, at(load_x, 3.12f, 0.0f), container);
}
