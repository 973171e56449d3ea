/*
 * Keeps one fixture alive across test cases with a settings snapshot beside it; Connect fills
 * both, RestoreImage works only between that and Disconnect, which drops both.
 */
#include "ConnectedProgram.h"

void ConnectedProgram::Connect(Live live) {
  if (live == Live::StillCrane) {
    program_ = std::make_unique<ProgramFixture>(std::vector<PortKind>{PortKind::Recorder}, StillCrane());
    program_->Connect();
    program_->StartLiveTimer();
  } else {
    program_ = std::make_unique<ProgramFixture>();
    program_->Connect();
  }
  KeepImage();
}

void ConnectedProgram::KeepImage() { image_.emplace(); }

void ConnectedProgram::RestoreImage() const { image_->Restore(); }

void ConnectedProgram::Disconnect() {
  image_.reset();
  program_.reset();
}
