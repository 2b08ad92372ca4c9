// Stands in for both of the panel's pages: it shows nothing and notes every call.

function Join(values, separator) {
  local text = ""
  foreach (index, value in values) text += (index > 0 ? separator : "") + value
  return text
}

local calls = []

function Recorder(name) {
  return function(...) { calls.append(name + "(" + Join(vargv, ", ") + ")") }
}

foreach (name in [
    "Cpp2SqSetNetMode", "Cpp2SqSetBandwidth", "Cpp2SqSetDownloadSpeed", "Cpp2SqSetNetOff",
    "Cpp2SqSetNetRefreshResult", "Cpp2SqNetworkEnvChanged", "Cpp2SqStartTestSpeed",
    "Cpp2SqSetSpeedNum", "Cpp2SqEndTestSpeed", "Cpp2SqErrorEndTestSpeed",
    "sqsu_RemoveNettabListLoading", "sqsu_EmptyList", "sqsu_InsertItem", "sqsu_LayoutItems",
    "sqsu_ShowMaskMode", "sqsu_RemoveSoftItem", "sqsu_RemoveSoftSubItem",
    "sqsu_UpdateSoftTotalSpeed", "sqsu_SetLimitButton", "sqsu_SetNormalTipVisible",
    "sqsu_SetPngOpacityBack", "sqsu_OnMouseWheel",
    "Cpp2SvgSetMaxSpeed", "Cpp2SvgSetLimitSpeed", "Cpp2SvgUpdateScrollPos"]) {
  getroottable()[name] <- Recorder(name)
}

function TakeCalls() {
  local text = Join(calls, "\n")
  calls.clear()
  return text
}

function Evaluate(expression) { return "" + compilestring("return " + expression)() }

function SvgInit() {}
