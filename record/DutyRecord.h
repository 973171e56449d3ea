#pragma once
// The settings record's page on the crane's duty class: the assumption, a
// table of the classification (the rows a group above the design's makes red)
// and the overloads. Russian, as the rest of the record.
#include <vector>

#include "DutyClass.h"
#include "SettingsRecord.h"

void AppendDutyBlocks(const DutyClassification& duty, std::vector<RecordBlock>& blocks);
