#pragma once
// The measurement tick of the main window's 300 ms timer: reads the
// converter words and the status byte from the recorder, computes every live
// value from them and the settings image, and assigns the live globals.

// What a tick asks of the main window when the converter reference is missing.
class LiveTickHooks {
 public:
  virtual ~LiveTickHooks() = default;
  virtual void StopLiveTimer() = 0;         // switch the measurement timer off
  virtual void CloseSettingsDialogs() = 0;  // close the open settings dialogs
};

// The text shown when the converter reports no reference voltage.
inline constexpr const char* MissingReferenceMessage = "Отсутствует опорное напряжение АЦП !";

// One tick. Failed reads are not examined: the previous words stay and the
// tick computes with them. A reference code of 200 or less stops the timer,
// clears both settings flags, closes the settings dialogs and shows the
// message; the tick then goes on with the previous volts-per-code scale.
void LiveMeasurementTick(LiveTickHooks& hooks);
