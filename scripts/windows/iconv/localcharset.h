/* The system's narrow character set, as GNU libiconv's localcharset names it. */
#ifndef ZANFOR_LOCALCHARSET_H
#define ZANFOR_LOCALCHARSET_H

#ifdef __cplusplus
extern "C" {
#endif

const char* locale_charset(void);

#ifdef __cplusplus
}
#endif

#endif
