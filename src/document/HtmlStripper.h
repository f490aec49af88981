#pragma once

// Tools > HTML Stripper: writes the readable text of the active page to a file the user names
// (asking before replacing one) and offers to open it as a new document.
void HTMLStrip_Click();
