/*
 * Builds the page as one fixed string in UTF-8, as its meta tag says, from no input and no state.
 */
#include "charge_page.h"

namespace devserver {

std::string chargePage() {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>充值中心</title></head>\n"
           "<body style=\"background:#0a3a2e;color:#fbf5e4;font-family:sans-serif;text-align:center\">\n"
           "<h1 style=\"color:#e9c46a\">充值中心</h1>\n"
           "<p>这是开发服务器的充值页面，这里不出售任何商品。</p>\n"
           "<p>在游戏的商城里可以用金币兑换游戏豆。</p>\n</body></html>\n";
}

}  // namespace devserver
