// Which stages of the program a run reached, tallied over many runs to measure a corpus.
#pragma once

namespace fuzz_stages {

// True when TERRANOX_FUZZ_STAGES is set: then every run is noted and the totals are printed at
// exit. Off in fuzzing, so the search pays nothing for it.
bool enabled();

// Notes the run that has just ended, from the headless back end's records and the game tables.
// `endedByInput`: the program ended before the input ran out.
void noteRun(bool endedByInput);

}  // namespace fuzz_stages
