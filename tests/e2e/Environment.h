#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

// Variables by name; ordered so that logs and failure messages read the same every run.
using Environment = std::map<std::string, std::string>;

// The environment this test process was started with.
Environment currentEnvironment();

// NAME=value entries, as execve wants them.
std::vector<std::string> toEntries(const Environment& environment);

} // namespace e2e
