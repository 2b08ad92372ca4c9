# shellcheck shell=bash
# A busy machine, as at the suite's start with the system: one process spinning on each core, so
# that every wait that a test depends on is tried against a slow machine.

busy_pids=()

# start_busy: starts one spinning process per core. Each one ends by itself once this script has
# gone or a few hours have passed, whichever comes first; stop_busy ends them sooner.
start_busy() {
  local core cores
  cores=$(nproc)
  for ((core = 0; core < cores; core++)); do
    # The parent's id is looked at now and then rather than waited for, so that the loop spins.
    setpriv --pdeathsig KILL bash -c '
      parent=$1 end=$((SECONDS + $2))
      while ((SECONDS < end)) && kill -0 "$parent" 2>/dev/null; do
        for ((i = 0; i < 200000; i++)); do :; done
      done' busy "$$" $((4 * 3600)) </dev/null >/dev/null 2>&1 &
    busy_pids+=($!)
  done
  say "keeping $cores cores busy"
}

# Ends the spinning processes that start_busy started, by their ids, and nothing else.
stop_busy() {
  local pid
  for pid in "${busy_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  busy_pids=()
}
