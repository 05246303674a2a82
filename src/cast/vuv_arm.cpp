// Vuv's arms: sleeve, elbow, cuffed forearm, wrist and a four-fingered paw, hanging or raised open.
#include "cast/vuv.hpp"

#include <glm/geometric.hpp>

using glm::vec3;

void vuv_arm(Sculpt &s, float side, const ArmPose &arm) {
    const vec3 shoulder{side * 0.293f, 0.766f, 0};
    tube(s, shoulder, arm.elbow, 9, 0x0796A6, 0.085f, 0.07f);
    ball(s, shoulder, {0.11f, 0.1f, 0.1f}, 9, 4, 0x254266);
    ball(s, arm.elbow, {0.07f, 0.07f, 0.07f}, 12, 6, 0x13D6CE);
    const vec3 forearm = arm.wrist - arm.elbow;
    const vec3 band = arm.elbow + forearm * 0.5f;
    const vec3 cuff = arm.elbow + forearm * 0.72f;
    tube(s, arm.elbow, band, 9, 0x0796A6, 0.066f, 0.062f);
    tube(s, band, cuff, 9, 0x254266, 0.064f, 0.062f);
    tube(s, cuff, arm.wrist + forearm * 0.05f, 9, 0xFFF4D9, 0.078f, 0.074f);
    // The paw sits a little past the end of the sleeve, turned off the forearm's line; a furred wrist runs from
    // inside the cuff into the paw so no daylight shows between them from any side.
    tube(s, arm.wrist, arm.hand, 8, 0xEA9B55, 0.048f, 0.052f);

    ball(s, arm.hand, {0.078f, 0.072f, 0.066f}, 9, 4, 0xEA9B55);
    const vec3 along = glm::normalize(arm.hand - arm.wrist);
    if (arm.open) {
        // A waving paw: four fingers fanned upwards with the palm towards the viewer.
        for (int i = 0; i < 4; ++i) {
            const float fan = (float(i) - 1.5f) * 0.042f;
            const vec3 tip = arm.hand + vec3{fan * 1.2f, 0.085f - 0.012f * (fan * fan * 400.0f), 0.01f};
            ball(s, tip, {0.02f, 0.036f, 0.02f}, 7, 3, 0xB96B3A);
        }
        ball(s, {arm.hand.x, arm.hand.y - 0.005f, arm.hand.z + 0.05f}, {0.045f, 0.042f, 0.022f}, 8, 3, 0xFFAC85);
    } else {
        // A relaxed paw: fingers curled down along the arm.
        for (int i = 0; i < 4; ++i) {
            const float fan = (float(i) - 1.5f) * 0.032f;
            const vec3 tip = arm.hand + along * 0.06f + vec3{0, -0.02f, fan + 0.01f};
            ball(s, tip, {0.022f, 0.034f, 0.02f}, 7, 3, 0xB96B3A);
        }
    }
}
