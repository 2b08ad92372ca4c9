// Easing functions: the value at `time` of a move by `change` from `begin` that takes `duration`.
// Having no byte-order mark, this module is read as GBK.

Tween <- {
  function Linear(time, begin, change, duration) {
    return begin + change * time / duration;
  }

  function QuintEaseOut(time, begin, change, duration) {
    local left = time.tofloat() / duration - 1;
    return begin + change * (left * left * left * left * left + 1);
  }
};
