// The program's version.
#pragma once

namespace xferview {

// The version text shown in the banner, on every screen and in error 6.
inline constexpr const char* kVersionText = "3.5";

}  // namespace xferview
