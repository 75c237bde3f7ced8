// Whether the form framework is part of this build yet. Removed once it is.
#pragma once

#if __has_include("quillCore/UICustomBase.h")
#define LF_HAS_FORMS 1
#else
#define LF_HAS_FORMS 0
#endif
