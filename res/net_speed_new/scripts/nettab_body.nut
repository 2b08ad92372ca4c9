// The lower half of the page: the loading animation, and the program list that takes its place.

// Plays a sprite's frames in a loop.
class NAnimObject extends Sprite {
  frame_count = 0;
  ticker = null;

  constructor(parent, url, width, height, frame_count) {
    base.constructor(parent, url, 0, 0, width, height, frame_count);
    this.frame_count = frame_count;
    ticker = Ticker();
  }

  function Play(frame_ms) {
    ticker.Start(frame_ms, (@(tick) ShowFrame(tick % frame_count)).bindenv(this));
  }

  function Stop() {
    ticker.Stop();
    ShowElement(group, false);
  }
}

class NetMainBody {
  static kLoadingFrames = 20;
  static kLoadingFrameMs = 40;

  loading = null;

  constructor(parent) {
    parseJsonAndCall([
      ["g", {id = "main_body"},
        ["rect", {y = kHeaderHeight, width = kPageWidth, height = kBodyHeight, fill = "white"}],
        ["g", {id = "loading", "translate-x": 95, "translate-y": 300},
          // The text's box overhangs the sprite equally on both sides.
          ["text", {
            x = -35, y = 120, width = 190,
            style = "font-size:14px;text-anchor:middle;font-family:微软雅黑;fill:#838383;",
          }, "正在计算各软件网速情况..."],
        ],
        ["g", {id = "bodybg_list"}, CreateNetPanelList],
      ],
    ], parent);
    $("main_body").setWidget(this);

    loading = NAnimObject($("loading"), ImageUrl("nettab_list_loading"), 120, 90, kLoadingFrames);
    loading.Play(kLoadingFrameMs);
  }

  function RemoveLoading() {
    ShowElement($("loading"), false);
    loading.Stop();
  }
}
