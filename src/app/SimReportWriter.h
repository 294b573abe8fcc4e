#pragma once

#include <ostream>

#include "app/Simulator.h"

namespace Velmora::App {

// The report as one JSON object (the keys a balance script reads) or as a readable table.
void WriteReportJson(const SimReport& report, std::ostream& out);
void WriteReportTable(const SimReport& report, std::ostream& out);

}  // namespace Velmora::App
