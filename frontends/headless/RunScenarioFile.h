// A scenario file played from a front end's command line: read, checked against the settings the
// run starts from, and run. Every front end that takes --scenario calls this one function.
#pragma once

#include <iosfwd>
#include <string>

#include "ScenarioRunner.h"

namespace crossroads {

// 0: every expectation held; 1: a command failed; 2: the file cannot be read or is malformed
// (`FILE: reason` or `FILE:LINE: reason` on `err`). The run's own report goes to `out`.
int RunScenarioFile(const std::string& file, RunnerOptions options, std::ostream& out, std::ostream& err);

}  // namespace crossroads
