#pragma once
// One program connected to the simulated recorder for all the cases of a
// dialog test, and the settings image as the test program set it up, put
// back after each case.
//
//   void initTestCase() { f_.Connect(Live::StillCrane); }
//   void cleanupTestCase() { f_.Disconnect(); }
//   void cleanup() { ... close the dialogs ...; f_.RestoreImage(); }
//   ... f_->Sim(), f_->ui, SetSensorVolts(*f_, ...) ...
#include <memory>
#include <optional>

#include "CalibrationSupport.h"
#include "ProgramFixture.h"

class ConnectedProgram {
 public:
  enum class Live {
    Off,         // the recorder's crane moves, the live timer stays off
    StillCrane,  // the crane stands still and the live timer runs
  };

  // ProgramFixture::Connect, then the image taken as downloaded.
  void Connect(Live live = Live::Off);
  // Takes the image again, after the test program's own changes to it.
  void KeepImage();
  // Puts back the image last taken and its two flags.
  void RestoreImage() const;
  // Ends the program (windows destroyed, state reset); from cleanupTestCase,
  // while the application still runs.
  void Disconnect();

  ProgramFixture& operator*() { return *program_; }
  ProgramFixture* operator->() { return program_.get(); }

 private:
  std::unique_ptr<ProgramFixture> program_;
  std::optional<ImageSnapshot> image_;
};
