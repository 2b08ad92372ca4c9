#pragma once

// What the module holds of the suite's libraries (their objects, references and mappings) it holds
// for the panels and engines that the host uses, and gives back when the last of them goes. A
// component whose calls run on a worker of its own is called there for this too, after the calls
// given to it before, so that one that never answers holds only that worker; the rest is given
// back on the host's thread. Never at unload: the loader lock is held then, and the thread may be
// one that was given up, on which the suite's objects must not be released. What a library that
// never answers still holds then stays where it is.
//
// Panels and engines are made and released on the host's thread, which alone counts them; any
// thread may read the count.
class SuiteUse {
 public:
  // Called on the host's thread when the last use goes, in the reverse order of their
  // registration. Each gives back what it can, or hands that to its component's worker.
  using Release = void (*)();

  // For static objects, as in `const bool registered = SuiteUse::OnLastGone(&Release);`. True.
  static bool OnLastGone(Release release) noexcept;

  SuiteUse() noexcept;
  SuiteUse(const SuiteUse&) = delete;
  SuiteUse& operator=(const SuiteUse&) = delete;
  ~SuiteUse();

  // How many there are.
  static int count() noexcept;
};
