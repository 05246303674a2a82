// When the frame loop saves the record: at the end of the frame of a change, and, while another program
// holds the save folder, once a second until it lets go.
#include <cstdio>

#include "main/record.hpp"

namespace {

void tell_busy(RecordSaver &saver) {
    if (saver.told_busy)
        return;
    std::fputs("Could not save record: another program is using the save folder (trying again every second)\n", stderr);
    saver.told_busy = true;
}

} // namespace

void keep_record(RecordSaver &saver, const Prefs &prefs, bool changed, double now) {
    saver.pending = saver.pending || changed;
    if (!saver.pending || now < saver.retry_at)
        return;
    // the prefs in memory are the latest, so one save covers every change made while the folder was busy
    if (save_prefs(prefs) == SaveResult::Busy) {
        tell_busy(saver);
        saver.retry_at = now + BUSY_RETRY_S;
        return;
    }
    // a failed save is reported by save_prefs and waits for the next change, as before
    saver.pending = false;
    saver.told_busy = false;
}

void finish_record(RecordSaver &saver, const Prefs &prefs) {
    if (!saver.pending)
        return;
    saver.pending = false;
    if (save_prefs(prefs, QUIT_WAIT_MS) == SaveResult::Busy)
        std::fputs("Could not save record: another program is still using the save folder; the changes since the "
                   "last save are lost\n",
                   stderr);
}
