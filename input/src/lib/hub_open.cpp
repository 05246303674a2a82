/*
 * Opens the hub on the real system's devices and files.
 */
#include "lib/hub.hpp"

InputHub InputHub::open() {
    return open_with(linux_os(), raylib_window_input(), InputConfig::load(), LED_CLASS_DIR,
                     console_table(CONSOLE_TABLE_FILE));
}
