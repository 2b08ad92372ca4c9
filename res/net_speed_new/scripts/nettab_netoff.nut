// The overlay that covers the page while the machine is off line.

// Turns an image about its centre.
class YNOWatiAnim {
  static kStepDegrees = 60;
  static kStepMs = 40;

  image = null;
  ticker = null;

  constructor(image) {
    this.image = image;
    ticker = Ticker();
  }

  function Start() {
    ShowElement(image, true);
    ticker.Start(kStepMs, (@(tick) TurnTo(tick * kStepDegrees % 360)).bindenv(this));
  }

  function Stop() {
    ticker.Stop();
    TurnTo(0);
    ShowElement(image, false);
  }

  function TurnTo(degrees) {
    image.attr({
      transform = format("rotate(%d,%f,%f)", degrees,
                         NumberOf(image, "x") + NumberOf(image, "width") / 2.0,
                         NumberOf(image, "y") + NumberOf(image, "height") / 2.0),
    });
  }
}

class NetOff {
  spinner = null;
  refreshing = false;

  constructor(parent) {
    TemplateRender([Describe()], parent);
    $("netOffDlg").setWidget(this);
    spinner = YNOWatiAnim($("refreshSpinner"));
    $("refreshLink").bind("mouseup", (@(...) Refresh()).bindenv(this), false, null);
    SetHoverHandControl("refreshLink");
    $("forumLink").bind("mouseup", @(...) Sq2CppOpenPelmoraBBS(), false, null);
    SetHoverHandControl("forumLink");
    Show(false);
  }

  function Describe() {
    local plain = NTGetTextStyle(12, "RGB(240,240,240)");
    local link = NTGetTextStyle(12, "RGB(111,167,218)");
    local heading = NTGetTextStyle(12, "white") + "font-weight:bold;";
    local Picture = @(name, x, y, width, height)
        @(parent) AddImage(parent, ImageUrl(name), x, y, width, height);

    return ["g", {id = "netOffDlg"},
      // Keeps the mouse from the controls underneath.
      ["image", {
        "xlink:href": "res:///nettab_net_off_bg.jpg", width = kPageWidth, height = kPageHeight,
        "pointer-events": "all",
      }],
      Picture("nettab_net_off_icon", 39, 58, 230, 125),
      Picture("nettab_net_off_txt", 60, 199, 194, 19),
      Picture("nettab_net_off_txt_bg", 0, 308, kPageWidth, 156),
      ["g", {id = "gRefresh", "translate-y": 248},
        ["rect", {width = kPageWidth, height = 26, fill = "black", opacity = 0.25}],
        ["text", {id = "refreshRunning", x = 140, y = 20, style = plain}, "刷新中···"],
        ["g", {id = "refreshResult", "translate-x": 32, "translate-y": 20},
          ["text", {x = 60, style = plain}, "刷新失败，请到"],
          ["text", {id = "forumLink", x = 145, style = link}, "论坛"],
          ["text", {x = 170, style = plain}, "求助"],
        ],
        ["image", {
          id = "refreshSpinner", "xlink:href": ImageUrl("weather_tip_loading_img"),
          x = 115, y = 2, width = 20, height = 20,
        }],
      ],
      ["g", {"translate-x": 1, "translate-y": 20},
        ["text", {x = 60, y = 321, style = heading}, "可参考以下检查步骤："],
        ["g", {"translate-x": 8},
          ["text", {x = 60, y = 356, style = plain}, "1. 检查网线是否插好"],
          ["text", {x = 60, y = 376, style = plain}, "2. 检查网卡是否被禁用"],
          ["text", {x = 60, y = 396, style = plain}, "3. 重启路由器"],
          ["text", {x = 60, y = 416, style = plain}, "4. 完成上述步骤后，请"],
          ["text", {id = "refreshLink", x = 182, y = 416, style = link}, "刷新"],
        ],
      ],
    ];
  }

  // Either way the overlay forgets the last refresh.
  function Show(show) {
    EndRefresh(false);
    ShowElement($("gRefresh"), false);
    ShowElement($("netOffDlg"), show);
  }

  function Refresh() {
    if (refreshing) return;
    refreshing = true;
    ShowElement($("gRefresh"), true);
    ShowFailure(false);
    spinner.Start();
    Sq2CppNetRefresh();
  }

  function FailRefresh() {
    ShowElement($("netOffDlg"), true);
    if (refreshing) EndRefresh(true);
  }

  function EndRefresh(failed) {
    refreshing = false;
    spinner.Stop();
    ShowFailure(failed);
  }

  function ShowFailure(failed) {
    ShowElement($("refreshRunning"), !failed);
    ShowElement($("refreshResult"), failed);
  }
}
