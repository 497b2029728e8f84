/* A small iconv for the Windows build of the C libraries that ask for one
 * (freexl): conversions between Windows code pages, UTF-8 and UTF-16LE,
 * done by Windows itself (MultiByteToWideChar / WideCharToMultiByte). Each
 * call converts whole characters of a complete input, as those libraries do. */
#ifndef ZANFOR_ICONV_H
#define ZANFOR_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

iconv_t iconv_open(const char* tocode, const char* fromcode);
size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
