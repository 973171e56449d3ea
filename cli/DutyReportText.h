#pragma once
// The storage report's section on the crane's duty class: the assumption,
// then one line per row of the classification.
#include <functional>
#include <ostream>
#include <string>

#include "DutyClass.h"

void WriteDutySection(std::ostream& out, const DutyClassification& duty,
                      const std::function<std::string(double)>& dateTimeText);
