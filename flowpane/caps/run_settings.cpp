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
  program.set_by_user = static_cast<CapDirection>(program.set_by_user | direction);
}

void RunSettings::LiftCaps(int softid) {
  Program& program = programs_[softid];
  program = {.set_by_user = kCapBoth, .erased = true, .lifted_by_host = program.lifted_by_host};
}

bool RunSettings::IsCapSet(int softid, CapDirection direction) const {
  const auto found = programs_.find(softid);
  return found != programs_.end() &&
         ((found->second.set_by_user & direction) != 0 || found->second.lifted_by_host);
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
    if (program.erased) stored.Erase(softid);
    if (program.upload != 0 || program.download != 0) {
      stored.Set(softid, program.upload, program.download);
    }
  }
  return stored;
}
