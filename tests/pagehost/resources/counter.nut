// A red button that turns green when its window is told of a click and answers.
function SvgInit() {
    parseJsonAndCall([
        ["rect", { id = "button", x = 10, y = 10, width = 40, height = 20, fill = "#ff0000" }],
    ], svgRoot())
    $("button").bind("click", @(event, parameter) NPWnd().CppSetBandwidth(event.clientX()), false,
        null)
}

function OnCounted(count) {
    $("button").attr({ fill = "#00ff00", width = count })
}
