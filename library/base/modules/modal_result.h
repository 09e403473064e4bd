// library/base/modules/modal_result.h
#pragma once

// The results a modal window ends with. The ask dialogs answer with the message-box button numbers.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;  // also the close box and Esc
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
// Ends a search-mode or choose-by-marks list window without a choice (or with "all").
inline constexpr int mrBrakWyboru = 12;
