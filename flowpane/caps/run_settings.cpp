#include "flowpane/caps/run_settings.h"

#include <iterator>

void RunSettings::SetMode(int mode, Source source) {
  mode_ = mode;
  mode_source_ = source;
  if (source == Source::kUser) user_mode_ = mode;
}

void RunSettings::SetCap(int softid, CapDirection direction, int kilobytes) {
  Program& program = programs_[softid];
  (direction == kCapUpload ? program.upload : program.download) = kilobytes;
}

void RunSettings::LiftCaps(int softid) {
  Program& program = programs_[softid];
  program.upload = 0;
  program.download = 0;
}

bool RunSettings::IsCapSet(int softid, CapDirection direction) const {
  const auto found = programs_.find(softid);
  if (found == programs_.end()) return false;
  const Program& program = found->second;
  return program.lifted_by_host ||
         (direction == kCapUpload ? program.upload : program.download).has_value();
}

void RunSettings::LiftByHost(int softid, bool taken) {
  if (taken) {
    programs_[softid].lifted_by_host = true;
  } else {
    asked_lifts_.insert(softid);
  }
}

void RunSettings::TakeAskedLifts(const std::function<bool(int softid)>& lift,
                                 bool listing_complete) {
  for (auto asked = asked_lifts_.begin(); asked != asked_lifts_.end();) {
    const int softid = *asked;
    const bool taken = lift(softid);
    if (taken) LiftByHost(softid, true);
    asked = taken || listing_complete ? asked_lifts_.erase(asked) : std::next(asked);
  }
}

YUserRecord RunSettings::Onto(YUserRecord stored) const {
  if (user_mode_) stored.set_mode(*user_mode_);
  for (const auto& [softid, program] : programs_) {
    if (program.upload == 0) stored.Lift(softid, kCapUpload);
    if (program.download == 0) stored.Lift(softid, kCapDownload);
    const int upload = program.upload.value_or(0);
    const int download = program.download.value_or(0);
    if (upload != 0 || download != 0) stored.Set(softid, upload, download);
  }
  return stored;
}
