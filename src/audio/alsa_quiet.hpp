// Keeps ALSA from printing its own complaints when the machine has no sound card.
#pragma once

void quiet_alsa();
