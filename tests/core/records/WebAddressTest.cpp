#include "records/WebAddress.h"

#include <gtest/gtest.h>

#include "records/ShortcutError.h"

namespace tundle {
namespace {

const QString invalid = QStringLiteral("请输入有效的网址。");
const QString otherScheme = QStringLiteral("仅支持 http 或 https 网页地址。");
const QString example = QStringLiteral("请输入 http 或 https 网页地址，例如 https://example.com。");

QString refusal(const QString& typed) {
    try {
        return QStringLiteral("accepted ") + WebAddress::fromTyped(typed);
    } catch (const ShortcutError& error) {
        return error.message();
    }
}

TEST(WebAddress, KeepsWhatWasTypedAndAddsHttpsToABareHost) {
    EXPECT_EQ(WebAddress::fromTyped(QStringLiteral(" \n example.com\t ")),
              QStringLiteral("https://example.com"));
    EXPECT_EQ(WebAddress::fromTyped(QStringLiteral("https://example.com:8443")),
              QStringLiteral("https://example.com:8443"));
    EXPECT_EQ(WebAddress::fromTyped(QStringLiteral("HTTPS://Example.COM")),
              QStringLiteral("HTTPS://Example.COM"));
    const QString full = QStringLiteral("http://example.com/a/b%20c?q=1&r=2#part");
    EXPECT_EQ(WebAddress::fromTyped(full), full);
    EXPECT_EQ(WebAddress::fromTyped(QStringLiteral("https://[::1]:8080/")),
              QStringLiteral("https://[::1]:8080/"));
    EXPECT_EQ(WebAddress::fromTyped(QStringLiteral("例子.中国/路径")),
              QStringLiteral("https://例子.中国/路径"));
}

TEST(WebAddress, RefusesBlanksBackslashesAndSchemesWithoutColon) {
    for (const char* typed :
         {"", "  \n ", "example .com", "a\tb.com", "example.com/\na", "example.com\u3000x",
          "https://example.com\\a", "HTTP//example.com", "https//example.com"}) {
        EXPECT_EQ(refusal(QString::fromUtf8(typed)), invalid) << typed;
    }
}

TEST(WebAddress, RefusesOtherSchemesAndPathsWithoutDoubleSlash) {
    for (const char* typed : {"example.com:8080", "/home/user/page.html", "mailto:a@example.com"}) {
        EXPECT_EQ(refusal(QString::fromUtf8(typed)), otherScheme) << typed;
    }
}

TEST(WebAddress, RefusesAddressesWithoutAWebHost) {
    for (const char* typed :
         {"ftp://example.com", "https://", "https:///path", "https://user:secret@example.com",
          "https://@example.com", "https://a%2Fb.com", "https://example.com:80a",
          "https://example.com/%zz", "https://exa<mple.com", "ht~tp://example.com",
          "https://example.com/a#b#c", "https://[::1/", "https://example.com/\u202Egnp.exe"}) {
        EXPECT_EQ(refusal(QString::fromUtf8(typed)), example) << typed;
    }
}

}  // namespace
}  // namespace tundle
