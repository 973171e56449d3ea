/*
 * Runs one tick in three steps: recorder words are read into the live globals, copied into a
 * LiveReadings, and the computed result is assigned back over the same globals.
 */
#include "LiveTick.h"

#include "Interaction.h"
#include "LiveComputation.h"
#include "LiveValues.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "SettingsImage.h"

namespace {

// Reads into the live globals; each failed read leaves its words as they were.
void ReadRecorderInputs() {
  ReadFourWords(msRam, RamConverterWordsAddr, LiveAdc[0], LiveAdc[1], LiveAdc[2], LiveAdc[3]);
  ReadFourWords(msRam, RamConverterWordAddr(4), LiveAdc[4], LiveAdc[5], LiveAdc[6], LiveAdc[7]);
  ReadByte(msRam, RamStatusByteAddr, LiveFlags);
}

void StopForMissingReference(LiveTickHooks& hooks) {
  hooks.StopLiveTimer();
  SettingsDirty = false;
  SettingsChanged = false;
  hooks.CloseSettingsDialogs();
  UI().ShowMessage(MissingReferenceMessage);
}

}  // namespace

void LiveMeasurementTick(LiveTickHooks& hooks) {
  ReadRecorderInputs();
  const LiveReadings readings{LiveAdc, LiveFlags};
  if (ReferenceMissing(readings)) StopForMissingReference(hooks);
  // LiveVoltScale still holds the previous tick's scale here, since the globals are overwritten
  // only after the computation has returned.
  AssignLiveValues(ComputeLiveValues(CurrentSettings(), readings, LiveVoltScale));
}
