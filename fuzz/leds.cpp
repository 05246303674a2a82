// The LED inventory against a sysfs that answers with the fuzzer's bytes: any folder names, any file
// types, any "max_brightness" and "multi_index" texts. The inventory comes out sorted and in range, and
// turning the lights off at exit leaves none of the writable ones lit and no descriptor open.
#include <cstdint>
#include <variant>

#include "byte_kernel.hpp"
#include "feedback/leds.hpp"
#include "lib/text.hpp"

namespace {

void check_inventory(const std::vector<Led> &leds) {
    for (size_t i = 0; i < leds.size(); ++i) {
        const Led &led = leds[i];
        if (led.side > SIDE_CENTRE || led.max_brightness < 1 || !valid_utf8(led.key))
            fault("an LED with a side, brightness or key out of range");
        if (i > 0 && (leds[i - 1].side > led.side || (leds[i - 1].side == led.side && leds[i - 1].key > led.key)))
            fault("the LEDs are not sorted by side and key");
        if (const auto *multi = std::get_if<MultiLed>(&led.body)) {
            for (uint8_t channel : multi->channels)
                if (channel > LED_OTHER)
                    fault("a colour channel out of range");
        } else {
            const auto &members = std::get<std::vector<LedChannel>>(led.body);
            if (members.empty())
                fault("an LED group without members");
            for (const LedChannel &member : members)
                if (member.colour > LED_OTHER || member.max_brightness < 1 ||
                    member.max_brightness < led.max_brightness)
                    fault("a group member out of range or dimmer than its group");
        }
    }
}

// Every light as the game leaves it at exit: lit.
void light_all(std::vector<Led> &leds) {
    for (Led &led : leds) {
        if (auto *multi = std::get_if<MultiLed>(&led.body))
            multi->lit = true;
        else
            for (LedChannel &member : std::get<std::vector<LedChannel>>(led.body))
                member.lit = true;
    }
}

void check_dark(const std::vector<Led> &leds) {
    for (const Led &led : leds) {
        if (const auto *multi = std::get_if<MultiLed>(&led.body)) {
            if (multi->writable && multi->lit)
                fault("a writable LED still lit after leds_off");
        } else {
            for (const LedChannel &member : std::get<std::vector<LedChannel>>(led.body))
                if (member.writable && member.lit)
                    fault("a writable LED channel still lit after leds_off");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_kernel(data, size);
    std::vector<Led> leds = discover_leds(byte_os(), "/sys/class/leds");
    check_inventory(leds);
    light_all(leds);
    leds_off(byte_os(), leds);
    check_dark(leds);
    if (open_descriptors() != 0)
        fault("a descriptor left open by the LED inventory");
    return 0;
}
