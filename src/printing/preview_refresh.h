#pragma once
// The two previews follow what they show while their tab is in view: the
// report the current sounding, the section the files of the profile list.
// The window runs the check after each of its commands (a menu item, a
// toolbar key, a shortcut), which may open, start, convert, compute, fit or
// save a sounding while a preview is shown.
#include <QString>

namespace tellumo {

// The report composed again on its preview, as the setup and font handlers
// do it: the heading of the sounding current now, a new document, the
// composer, its end. The zoom and the page shown stay as the user set them.
void RecomposeReport();

// The report composed anew when the preview holds another sounding's (or an
// earlier state of this one's: other points, texts or model); nothing when
// it shows the current one or was never composed.
void ComposeReportForCurrentSounding();

// What the section shows of the listed files, as one value: each row's path
// and a digest of the file's bytes (or its absence).
QString ListedProfileFilesKey();
// The section was drawn from the listed files as they are now.
void NoteProfileFilesDrawn();
// The section drawn again (its colour classes shown, then the soundings read
// anew) when a listed file was written, removed or made since it was drawn;
// nothing otherwise, or when no profile is listed. Returns whether it drew.
bool RedrawProfileForRewrittenFiles();

void ResetPreviewRefreshState();

}  // namespace tellumo
