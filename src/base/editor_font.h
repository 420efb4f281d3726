// The editor's designed font: its family is also the stored default of the font setting.
#pragma once

namespace tagloom {

inline constexpr const char* kEditorFontFamily = "Courier New";
inline constexpr int kEditorFontPixelSize = 13;

}  // namespace tagloom
