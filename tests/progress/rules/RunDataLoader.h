// Loads the packed tables into the table store and builds the run-data records. Kept apart from
// the fixture so that no test source needs the record headers and the saved-state headers at once.
#pragma once

#include <vector>

namespace rulestest {

void loadRunData(const std::vector<unsigned char>& bytes);
void rebuildRunData();
void resetRunData();

} // namespace rulestest
