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
  static kLoadingWidth = 120;
  static kLoadingHeight = 90;
  static kLoadingFrames = 20;
  static kLoadingFrameMs = 40;

  loading = null;

  constructor(parent) {
    parseJsonAndCall([
      ["g", {id = "main_body"},
        ["rect", {y = kHeaderHeight, width = kPageWidth, height = kBodyHeight, fill = "white"}],
        ["g", {id = "loading", "translate-x": 95, "translate-y": 300},
          ["text", {
            id = "loading_text", y = 120,
            style = "font-size:14px;font-family:微软雅黑;fill:#838383;",
          }, "正在计算各软件网速情况..."],
        ],
        ["g", {id = "bodybg_list"}, CreateNetPanelList],
      ],
    ], parent);
    $("main_body").setWidget(this);
    // Centred on x -35, the text would start left of the page: it is centred under the sprite.
    CentreText($("loading_text"), kLoadingWidth / 2);

    loading = NAnimObject($("loading"), ImageUrl("nettab_list_loading"), kLoadingWidth,
                          kLoadingHeight, kLoadingFrames);
    loading.Play(kLoadingFrameMs);
  }

  function RemoveLoading() {
    ShowElement($("loading"), false);
    loading.Stop();
  }
}
