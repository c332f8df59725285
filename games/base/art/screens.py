#!/usr/bin/env python3
"""Writes the account screens' template (resources/SDKMain.prefab) and the in-app web view's
(content/i6/Prefabs/WebViewObject.prefab) from the layout below. Run it from anywhere after a change, and commit both."""
import json
import os

BASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

INK = "#2b2f3a"
MUTED = "#8a90a0"
PAPER = "#f7f3ea"
FIELD = "#ffffff"
ACCENT = "#e0894a"
QUIET = "#d9d3c7"
DIM = "#05080fb8"


class Layout:
    """Sprite and text components for one atlas and font; `font` is none where the canvas lends its own."""

    def __init__(self, atlas, font=None):
        self.atlas = atlas
        self.font = font

    def sprite(self, name, w, h, color, depth, sliced=True):
        c = {"type": "SpriteWidget", "atlas": self.atlas, "spriteName": name, "width": w, "height": h,
             "depth": depth, "color": color}
        if sliced:
            c["spriteType"] = "Sliced"
        return c

    def text(self, size, color, w, h, depth, align="Center", text="", overflow=None):
        c = {"type": "Text", "fontSize": size, "width": w, "height": h, "alignment": align, "depth": depth,
             "color": color, "text": text}
        if self.font:
            c["font"] = self.font
        if overflow:
            c["overflowMethod"] = overflow
        return c


def node(name, components=(), children=(), position=(0, 0), active=True):
    n = {"name": name, "position": [position[0], position[1], 0], "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def calls(*pairs):
    out = []
    for pair in pairs:
        target, call = pair[0], pair[1]
        entry = {"target": target, "call": call}
        if len(pair) > 2:
            entry["argument"] = pair[2]
        out.append(entry)
    return out


def localized(ui, key, size, color, w, h, depth, align="Center", position=(0, 0), name="label"):
    return node(name, [ui.text(size, color, w, h, depth, align), {"type": "LocalizeHelper", "LocalizeIndex": key}],
                position=position)


def button(ui, name, position, w, h, color, depth, on_click, key=None, label_color="#ffffff", size=30, sprite="round"):
    children = []
    if key:
        children.append(localized(ui, key, size, label_color, w - 24, h - 16, depth + 1))
    return node(name, [ui.sprite(sprite, w, h, color, depth), {"type": "PushButton", "onClick": on_click}],
                children, position)


def blocker(ui, depth, color=DIM):
    # Takes the taps that would reach the screens beneath.
    return node("blocker", [ui.sprite("white", 4000, 4000, color, depth, sliced=False), {"type": "Selectable",
                                                                                        "pressedColor": "#ffffff"}])


def card(ui, w, h, depth):
    return [node("shadow", [ui.sprite("shadow", w + 60, h + 60, "#000000", depth)], position=(0, -6)),
            node("bg", [ui.sprite("round", w, h, PAPER, depth + 1)])]


def field(ui, name, position, placeholder, depth, w=430, password=False, limit=0):
    f = {"type": "TextField", "textComponent": "#./text", "placeholder": "#./placeholder",
         "caret": "#./caret", "contentType": "Password" if password else "Standard", "pressedColor": "#ffffff"}
    if limit:
        f["characterLimit"] = limit
    return node(name, [ui.sprite("round", w, 76, FIELD, depth), f], [
        node("text", [ui.text(28, INK, w - 40, 44, depth + 2, "Left", overflow="ClampContent")]),
        node("placeholder", [ui.text(26, MUTED, w - 40, 44, depth + 1, "Left", overflow="ShrinkContent"),
                             {"type": "LocalizeHelper", "LocalizeIndex": placeholder}]),
        node("caret", [ui.sprite("white", 3, 38, ACCENT, depth + 3, sliced=False)]),
    ], position)


def row(ui, name, y, desc, placeholder, depth, password=False, w=430, x=80, limit=0):
    """A caption on the left and a field on the right, in a card 660 wide."""
    return [localized(ui, desc, 26, INK, 150, 40, depth, "Left", (-230, y), f"{name}Desc"),
            field(ui, name, (x, y), placeholder, depth, w, password, limit)]


def title_bar(ui, key, y, depth, close_calls):
    return [localized(ui, key, 36, INK, 480, 52, depth, position=(0, y), name="title"),
            button(ui, "btnClose", (275, y), 64, 64, QUIET, depth, close_calls, sprite="circle"),
            node("closeMark", [ui.text(34, INK, 60, 60, depth + 2, text="\u00d7")], position=(275, y + 2))]


def agreement(ui, y, depth, page):
    return [
        node("toggleAgreement", [ui.sprite("round", 44, 44, QUIET, depth),
                                 {"type": "CheckBox", "graphic": "#./mark", "pressedColor": "#ffffff"}],
             [node("mark", [ui.sprite("circle", 26, 26, ACCENT, depth + 1, sliced=False)])], (-280, y)),
        node("agreementLink", [ui.sprite("white", 500, 44, "#ffffff00", depth, sliced=False),
                               {"type": "PushButton", "onClick": calls((f"#@{page}", "OnClickServicePolicy"))}],
             [localized(ui, "ui_agreement_read", 24, "#4a6fb5", 500, 44, depth + 1, "Left")], (0, y)),
    ]


def real_name(ui, y, depth):
    return node("realNamePanel", [], [
        localized(ui, "ui_need_realname", 22, MUTED, 600, 36, depth, "Left", (0, y + 56), "hint"),
        *row(ui, "inputRealname", y, "ui_realname_desc", "ui_realname_placeholder", depth),
        *row(ui, "inputIDCardNumber", y - 96, "ui_idcard_number_desc", "ui_idcard_number_placeholder", depth,
             limit=18),
    ], active=False)


def login_page(ui):
    d = 40
    return node("LoginPage", [{"type": "LoginPage", "account": "#@LoginPage/card/account",
                               "password": "#@LoginPage/card/password", "accountList": "#@LoginPage/card/accountList"}], [
        blocker(ui, d),
        node("card", [], [
            *card(ui, 660, 580, d + 1),
            *title_bar(ui, "ui_login_title", 230, d + 3, calls(("#@LoginPage", "OnCancel"))),
            *row(ui, "account", 130, "ui_login_id", "ui_email_placeholder", d + 3),
            node("accountList", [ui.sprite("round", 56, 56, QUIET, d + 5),
                                 {"type": "Dropdown", "list": "#./list",
                                  "item": "#./list/item", "pressedColor": "#ffffff"}], [
                node("arrow", [ui.text(22, INK, 40, 40, d + 6, text="\u25bc")]),
                node("list", [], [
                    node("bg", [ui.sprite("round", 430, 360, FIELD, d + 10)], position=(-180, -220)),
                    node("item", [ui.sprite("white", 400, 64, "#f2ede3", d + 11, sliced=False),
                                  {"type": "PushButton"}],
                         [node("text", [ui.text(26, INK, 380, 40, d + 12, "Left", overflow="ShrinkContent")])],
                         (-180, -76)),
                ], active=False),
            ], (258, 130)),
            *row(ui, "password", 30, "ui_login_password", "ui_password_placeholder", d + 3, password=True),
            button(ui, "btnLogin", (0, -90), 560, 88, ACCENT, d + 3, calls(("#@LoginPage", "Login")), "ui_account_login"),
            button(ui, "btnForgotEmail", (-140, -190), 270, 56, "#ffffff00", d + 3,
                   calls(("#@LoginPage", "ForgotPasswordByEmail")), "ui_forgetpass_by_email", "#4a6fb5", 24),
            button(ui, "btnForgotPhone", (140, -190), 270, 56, "#ffffff00", d + 3,
                   calls(("#@LoginPage", "ForgotPasswordByPhone")), "ui_forgetpass_by_phone", "#4a6fb5", 24),
        ]),
    ], active=False)


def page_fields():
    return {"inputPassword": "#./card/inputPassword", "inputPasswordConfim": "#./card/inputPasswordConfim",
            "inputRealname": "#./card/realNamePanel/inputRealname",
            "inputIDCardNumber": "#./card/realNamePanel/inputIDCardNumber",
            "toggleAgreement": "#./card/toggleAgreement", "realNamePanel": "#./card/realNamePanel"}


def register_email(ui):
    d = 40
    return node("RegisterPageByEmail", [dict(type="RegisterPageByEmail", inputEmail="#./card/inputEmail",
                                             **page_fields())], [
        blocker(ui, d),
        node("card", [], [
            *card(ui, 660, 1000, d + 1),
            *title_bar(ui, "ui_register_title", 430, d + 3, calls(("#@RegisterPageByEmail", "Destroy"))),
            *row(ui, "inputEmail", 310, "ui_email_desc", "ui_email_placeholder", d + 3),
            *row(ui, "inputPassword", 214, "ui_password_desc", "ui_password_placeholder", d + 3, True),
            *row(ui, "inputPasswordConfim", 118, "ui_password_confirm_desc", "ui_password_confirm_placeholder",
                 d + 3, True),
            real_name(ui, -20, d + 3),
            *agreement(ui, -270, d + 3, "RegisterPageByEmail"),
            button(ui, "btnSubmit", (0, -390), 560, 88, ACCENT, d + 3, calls(("#@RegisterPageByEmail", "RegisterByEmail")),
                   "ui_submit_register"),
        ]),
    ], active=False)


def register_phone(ui):
    d = 40
    return node("RegisterPageByPhone", [dict(type="RegisterPageByPhone", inputPhoneNumber="#./card/inputPhoneNumber",
                                             inputVerifyCode="#./card/inputVerifyCode",
                                             sendVerifycodeButton="#./card/btnSendCode",
                                             VerifyCodeButtonDesc="#./card/btnSendCode/label", **page_fields())], [
        blocker(ui, d),
        node("card", [], [
            *card(ui, 660, 1080, d + 1),
            *title_bar(ui, "ui_register_title", 470, d + 3, calls(("#@RegisterPageByPhone", "Destroy"))),
            *row(ui, "inputPhoneNumber", 350, "ui_phonenumber_desc", "ui_phonenumber_placeholder", d + 3, limit=11),
            *row(ui, "inputVerifyCode", 254, "ui_verify_code_desc", "ui_verify_code_placeholder", d + 3, w=226,
                 x=-22, limit=8),
            node("btnSendCode", [ui.sprite("round", 190, 76, "#5b7fc4", d + 3),
                                 {"type": "PushButton", "onClick": calls(("#@RegisterPageByPhone", "SendPhoneVerifyCode"))}],
                 [node("label", [ui.text(24, "#ffffff", 176, 40, d + 4, overflow="ShrinkContent")])], (200, 254)),
            *row(ui, "inputPassword", 158, "ui_password_desc", "ui_password_placeholder", d + 3, True),
            *row(ui, "inputPasswordConfim", 62, "ui_password_confirm_desc", "ui_password_confirm_placeholder",
                 d + 3, True),
            real_name(ui, -76, d + 3),
            *agreement(ui, -326, d + 3, "RegisterPageByPhone"),
            button(ui, "btnSubmit", (0, -440), 560, 88, ACCENT, d + 3, calls(("#@RegisterPageByPhone", "RegisterByPhone")),
                   "ui_submit_register"),
        ]),
    ], active=False)


def message_box(ui):
    d = 60
    return node("MessageBoxConfirm", [{"type": "MessageBoxConfirm", "ConfirmText": "#./card/btnConfirm/label",
                                       "CancelText": "#./card/btnCancel/label", "ConfirmBtn": "#./card/btnConfirm",
                                       "CancelBtn": "#./card/btnCancel", "Description": "#./card/description"}], [
        blocker(ui, d),
        node("card", [], [
            *card(ui, 580, 400, d + 1),
            node("description", [ui.text(28, INK, 500, 220, d + 3, overflow="ShrinkContent")], position=(0, 50)),
            node("btnCancel", [ui.sprite("round", 230, 84, QUIET, d + 3),
                               {"type": "PushButton", "onClick": calls(("#@MessageBoxConfirm", "OnClickCancel"))}],
                 [node("label", [ui.text(30, INK, 210, 44, d + 4, overflow="ShrinkContent")])], (-135, -120)),
            node("btnConfirm", [ui.sprite("round", 230, 84, ACCENT, d + 3),
                                {"type": "PushButton", "onClick": calls(("#@MessageBoxConfirm", "OnClickConfirm"))}],
                 [node("label", [ui.text(30, "#ffffff", 210, 44, d + 4, overflow="ShrinkContent")])], (135, -120)),
        ]),
    ], active=False)


def tips(ui):
    d = 90
    return node("MessageTip", [{"type": "MessageTip", "msg": "#./bg/text", "startPosistion": [0, -470, 0],
                                "endPosition": [0, -400, 0]}], [
        node("bg", [ui.sprite("round", 600, 84, "#1f2430e8", d)],
             [node("text", [ui.text(26, "#ffffff", 560, 64, d + 1, overflow="ShrinkContent")])]),
    ], active=False)


def chooser_buttons(ui, d, first, second, suffix):
    """Two providers, the guest, the account login and registration, top to bottom."""
    def provider(key, call, y, color):
        name = call.replace("onClick", "")
        return button(ui, f"btn{name}{suffix}", (0, y), 520, 84, color, d, calls(("#main/chooser", call)), key)
    return [
        provider(first[0], first[1], 150, first[2]),
        provider(second[0], second[1], 50, second[2]),
        button(ui, f"btnGuest{suffix}", (0, -50), 520, 84, "#6c7a8f", d, calls(("#main/chooser", "onClickGuestLogin")),
               "ui_guest_login"),
        button(ui, f"btnAccount{suffix}", (0, -150), 520, 84, ACCENT, d,
               calls(("#main/chooser", "onClickOrvelLogin")), "ui_account_login"),
        button(ui, f"btnRegister{suffix}", (0, -250), 520, 84, QUIET, d, calls(("#main/chooser", "onClickRegister")),
               "ui_account_register", INK),
    ]


def sdk_main():
    ui = Layout("ui.atlas")
    d = 1
    google = ("ui_google_login", "onClickGoogle", "#4f7fd9")
    facebook = ("ui_facebook_login", "onClickFacebook", "#3f5c9a")
    chooser = node("chooser", [{"type": "SDKChooser", "GuestBtn": "#main/chooser/main/groupAndroid/btnGuestA"}], [
        node("main", [], [
            *card(ui, 620, 720, d + 1),
            localized(ui, "ui_login_title", 38, INK, 500, 56, d + 3, position=(0, 280), name="title"),
            node("groupAndroid", [], chooser_buttons(ui, d + 3, google, facebook, "A")),
            node("groupOther", [], chooser_buttons(ui, d + 3, facebook, google, "B"), active=False),
            button(ui, "btnGameCenter", (0, -330), 520, 64, "#3a3f4c", d + 3,
                   calls(("#main/chooser", "onClickGameCenter")), "ui_gamecenter_login", size=24),
        ]),
    ])
    select = node("SelectRegisterPage", [], [
        blocker(ui, 20),
        node("card", [], [
            *card(ui, 600, 440, 21),
            *title_bar(ui, "ui_register_select_title", 150, 23, calls(("#SelectRegisterPage", "SetActive", False))),
            button(ui, "btnEmail", (0, 20), 500, 88, ACCENT, 23,
                   calls(("#", "CreateRegisterPageByEmail"), ("#SelectRegisterPage", "SetActive", False)),
                   "ui_register_by_email"),
            button(ui, "btnPhone", (0, -100), 500, 88, "#5b7fc4", 23,
                   calls(("#", "CreateRegisterPageByPhone"), ("#SelectRegisterPage", "SetActive", False)),
                   "ui_register_by_phone"),
        ]),
    ], active=False)
    loading = node("Loading", [], [
        node("blocker", [ui.sprite("white", 4000, 4000, "#05080f60", 100, sliced=False),
                         {"type": "Selectable", "pressedColor": "#ffffff"}]),
        node("box", [ui.sprite("round", 160, 160, "#1f2430e8", 101)]),
        node("ring", [ui.sprite("ring", 96, 96, "#ffffff", 102, sliced=False),
                      {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 1,
                       "style": "Loop", "ignoreTimeScale": True}]),
    ], active=False)
    prototypes = node("prototypes", [], [login_page(ui), register_email(ui), register_phone(ui), message_box(ui),
                                         tips(ui)], active=False)
    return node("SDKMain", [
        {"type": "Canvas", "sortingOrder": 10, "font": "Fonts/ui.ttc"},
        {"type": "CanvasScaler", "referenceResolution": [750, 1334], "matchWidthOrHeight": 0},
        {"type": "Panel", "depth": 0},
        {"type": "SDK", "Main": "#main", "Loading": "#Loading", "MountPoint": "#mount",
         "SelectRegisterPage": "#SelectRegisterPage", "allowGuestGroup": "#main/chooser/main/groupOther",
         "notAllowGuestGroup": "#main/chooser/main/groupAndroid",
         "LoginPageTemplate": "#prototypes/LoginPage", "RegisterPageByEmailTemplate": "#prototypes/RegisterPageByEmail",
         "RegisterPageByPhoneTemplate": "#prototypes/RegisterPageByPhone",
         "MessageBoxTemplate": "#prototypes/MessageBoxConfirm", "TipsTemplate": "#prototypes/MessageTip"},
    ], [
        node("Camera", [{"type": "Camera", "orthographicSize": 1, "nearClipPlane": -10, "farClipPlane": 10,
                         "depth": 5, "clear": False}]),
        node("main", [], [blocker(ui, 0), chooser]),
        select,
        node("mount"),
        loading,
        prototypes,
    ], position=(200000, 0))


def web_view():
    ui = Layout("common/ui/ui.atlas")
    d = 0
    return node("WebViewObject", [
        {"type": "WebView"},
        {"type": "WebViewWatchDog"},
        {"type": "Canvas", "sortingOrder": 20, "font": "common/fonts/ui.ttc"},
        {"type": "CanvasScaler", "referenceResolution": [750, 1334], "matchWidthOrHeight": 0},
        {"type": "Panel", "depth": 0},
        {"type": "WebPage", "page": "#page", "title": "#page/bar/title", "content": "#page/content",
         "textTemplate": "#page/content/text", "linkTemplate": "#page/content/link",
         "closeButton": "#page/bar/btnCloseView"},
    ], [
        node("Camera", [{"type": "Camera", "orthographicSize": 1, "nearClipPlane": -10, "farClipPlane": 10,
                         "depth": 6, "clear": False}]),
        node("page", [], [
            node("paper", [ui.sprite("white", 4000, 4000, "#fbfaf7", d, sliced=False)]),
            node("bar", [ui.sprite("white", 4000, 110, "#2b2f3a", d + 1, sliced=False)], [
                node("title", [ui.text(30, "#ffffff", 520, 50, d + 2, overflow="ShrinkContent")]),
                node("btnCloseView", [ui.sprite("circle", 72, 72, "#454b5a", d + 2, sliced=False),
                                  {"type": "PushButton"}],
                     [node("mark", [ui.text(38, "#ffffff", 60, 60, d + 3, text="\u00d7")])], (315, 0)),
            ], (0, 612)),
            node("content", [], [
                node("text", [ui.text(28, "#2b2f3a", 660, 40, d + 2, "Left", overflow="ResizeHeight")]),
                node("link", [ui.sprite("white", 660, 56, "#ffffff00", d + 1, sliced=False), {"type": "PushButton"}],
                     [node("label", [ui.text(28, "#3f68b8", 660, 44, d + 2, "Left", overflow="ShrinkContent")])]),
            ], (0, 520)),
        ], active=False),
    ], position=(300000, 0))


def resolve(tree):
    """Turns the references of the layout into paths from the root: "#./x" is below the node that holds the
    component, and "#@Name/x" below its nearest ancestor of that name."""
    def walk(n, path):
        here = path + [n["name"]]
        def fix(value):
            if isinstance(value, str) and value.startswith("#./"):
                return "#" + "/".join(here[1:] + [value[3:]])
            if isinstance(value, str) and value.startswith("#@"):
                name, _, rest = value[2:].partition("/")
                at = max(i for i, part in enumerate(here) if part == name)
                return "#" + "/".join(here[1:at + 1] + ([rest] if rest else []))
            if isinstance(value, list):
                return [fix(v) for v in value]
            if isinstance(value, dict):
                return {k: fix(v) for k, v in value.items()}
            return value
        n["components"] = [fix(c) for c in n["components"]]
        for child in n.get("children", []):
            walk(child, here)
    walk(tree, [])
    return tree


def write(path, tree):
    tree = resolve(tree)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(os.path.join(BASE, "resources", "SDKMain.prefab"), sdk_main())
    os.makedirs(os.path.join(BASE, "content", "i6", "Prefabs"), exist_ok=True)
    write(os.path.join(BASE, "content", "i6", "Prefabs", "WebViewObject.prefab"), web_view())


if __name__ == "__main__":
    main()
