/* See iconv.h. */
#include "iconv.h"
#include "localcharset.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* Code page number for UTF-16LE; that side is copied as is, since Windows wide characters are
   already UTF-16LE. */
#define UTF16LE 1200u

/* The descriptor that iconv_open allocates and iconv_close frees: the source and target code
   pages. */
struct converter {
    UINT from;
    UINT to;
};

/* The code page of a charset name, or 0 for one not known here. */
static UINT code_page_of(const char* name) {
    if (_stricmp(name, "UTF-8") == 0 || _stricmp(name, "UTF8") == 0) return CP_UTF8;
    if (_stricmp(name, "UTF-16LE") == 0) return UTF16LE;
    if (_stricmp(name, "ASCII") == 0 || _stricmp(name, "US-ASCII") == 0) return 20127;
    if (_stricmp(name, "MacRoman") == 0) return 10000;
    if (_stricmp(name, "GBK") == 0) return 936;
    /* "CP" followed by a digit: the number atoi reads, so "CP936" gives 936. */
    if (_strnicmp(name, "CP", 2) == 0 && name[2] >= '0' && name[2] <= '9') return (UINT)atoi(name + 2);
    return 0;
}

iconv_t iconv_open(const char* tocode, const char* fromcode) {
    struct converter* c;
    const UINT to = code_page_of(tocode);
    const UINT from = code_page_of(fromcode);
    /* Unknown names, and code pages Windows lacks, fail with EINVAL; UTF-16LE skips the Windows
       check because the code-page calls never see it. */
    if (to == 0 || from == 0 || (from != UTF16LE && !IsValidCodePage(from)) ||
        (to != UTF16LE && !IsValidCodePage(to))) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    c = malloc(sizeof *c);
    if (!c) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    c->from = from;
    c->to = to;
    return c;
}

int iconv_close(iconv_t cd) {
    free(cd);
    return 0;
}

size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft) {
    const struct converter* c = cd;
    wchar_t* wide;
    int wide_length;
    int out_length;
    if (!inbuf || !*inbuf || !inbytesleft || *inbytesleft == 0) {
        return 0; /* no state to reset: every call converts whole characters */
    }
    /* Keeps the byte count within the int that the Windows calls and out_length take. */
    if (*inbytesleft > 0x3FFFFFFF) {
        errno = E2BIG;
        return (size_t)-1;
    }
    if (c->from == UTF16LE) {
        /* An odd byte count would split a UTF-16 unit. */
        if (*inbytesleft % 2 != 0) {
            errno = EINVAL;
            return (size_t)-1;
        }
        wide_length = (int)(*inbytesleft / 2);
        wide = malloc(*inbytesleft + 2);
        if (!wide) {
            errno = ENOMEM;
            return (size_t)-1;
        }
        memcpy(wide, *inbuf, *inbytesleft);
    } else {
        /* Measures first; MB_ERR_INVALID_CHARS makes a bad byte sequence fail here as EILSEQ,
           before anything is written. */
        wide_length = MultiByteToWideChar(c->from, MB_ERR_INVALID_CHARS, *inbuf, (int)*inbytesleft,
                                          NULL, 0);
        if (wide_length <= 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        wide = malloc(sizeof(wchar_t) * (size_t)wide_length);
        if (!wide) {
            errno = ENOMEM;
            return (size_t)-1;
        }
        MultiByteToWideChar(c->from, 0, *inbuf, (int)*inbytesleft, wide, wide_length);
    }
    if (c->to == UTF16LE) {
        out_length = wide_length * 2;
        /* All or nothing: output that does not fit fails with E2BIG and leaves every pointer and
           count as it was. */
        if ((size_t)out_length > *outbytesleft) {
            free(wide);
            errno = E2BIG;
            return (size_t)-1;
        }
        memcpy(*outbuf, wide, (size_t)out_length);
    } else {
        out_length = WideCharToMultiByte(c->to, 0, wide, wide_length, NULL, 0, NULL, NULL);
        /* A failed measuring call reports EILSEQ; a result longer than the output space reports
           E2BIG. */
        if (out_length <= 0 || (size_t)out_length > *outbytesleft) {
            free(wide);
            errno = out_length <= 0 ? EILSEQ : E2BIG;
            return (size_t)-1;
        }
        WideCharToMultiByte(c->to, 0, wide, wide_length, *outbuf, out_length, NULL, NULL);
    }
    free(wide);
    *inbuf += *inbytesleft;
    *inbytesleft = 0;
    *outbuf += out_length;
    *outbytesleft -= (size_t)out_length;
    /* Success consumes the whole input in one call and reports no irreversible conversions. */
    return 0;
}

const char* locale_charset(void) {
    static char name[16];
    /* Names the ANSI code page as "CP" and its number, a form code_page_of reads back; each call
       rewrites the same static buffer. */
    snprintf(name, sizeof name, "CP%u", GetACP());
    return name;
}
