// The password reset: the mail, and the form that its link opens. Both speak English and French.

#include "backend/common/Crypto.h"
#include "backend/service/accounts/Accounts.h"
#include "backend/service/accounts/Mail.h"

#include "core/Text.h"

#include <fmt/format.h>

namespace tov::backend
{

namespace
{

// Has to agree with the hour that the mail text promises. It is added to world.Now(), which counts
// in milliseconds.
constexpr int64_t LinkMilliseconds = 3'600'000;

constexpr const char* MailText = R"(Open this link within an hour to choose a new password.
Ouvre ce lien dans l'heure pour choisir un nouveau mot de passe.

{}

If you did not ask for this, you can ignore this mail.
Si tu n'as rien demandé, tu peux ignorer ce message.
)";

// A fmt pattern, so the braces of the CSS are doubled. The three places take the English text, the
// French text and an optional form. Nothing is escaped on the way in, so callers may pass only
// text that is fit for HTML as it stands.
constexpr const char* Frame = R"(<!doctype html>
<html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>Tovaria</title>
<style>
body {{ font: 18px sans-serif; max-width: 22em; margin: 3em auto; padding: 1em; background: #fff8e8; color: #3d3226 }}
input, button {{ font: inherit; width: 100%; box-sizing: border-box; padding: .6em; margin: .4em 0; border-radius: .6em }}
button {{ background: #3f8f3a; color: white; border: 0 }}
</style>
<h1>Tovaria</h1><p>{}</p><p lang="fr">{}</p>{}</html>
)";

// The hidden field carries the token from the opened link into the post, where it is verified
// again. `minlength` only helps the browser; CheckPassword decides.
constexpr const char* Fields = R"(<form method="post" action="reset"><input type="hidden" name="token" value="{}">
<input type="password" name="password" aria-label="Password" autocomplete="new-password" minlength="6" required>
<button>OK</button></form>)";

HttpResponse Page(int status, std::string_view english, std::string_view french, std::string_view form = "")
{
    return {status, fmt::format(Frame, english, french, form), "text/html; charset=utf-8"};
}

// Replaces an error's own text by a page in both languages. Statuses other than these two get the
// general message, so a new kind of failure needs a case here to be explained.
HttpResponse FailurePage(int status)
{
    if (status == static_cast<int>(ErrorCode::Unauthenticated))
        return Page(status, "This link has expired or was already used.", "Ce lien a expiré ou a déjà servi.");
    if (status == static_cast<int>(ErrorCode::Invalid))
        return Page(status, "A password needs at least 6 characters. Go back and try again.",
                    "Un mot de passe a au moins 6 caractères. Reviens en arrière et réessaie.");
    return Page(status, "Something went wrong. Try again later.", "Une erreur est survenue. Réessaie plus tard.");
}

} // namespace

void Accounts::SendResetLink(const Exchange& exchange, const std::string& email)
{
    CheckEmail(email);
    exchange.InTransaction([=, this](Transaction& world) {
        const std::optional<Account> account = Account::FindByEmail(world, email);
        if (!account)
            return exchange.RespondAfter(world, {});
        // Counted by account. Two mails go out freely, the third has to wait until 2 seconds after
        // the second, the fourth until 4 seconds after the third, and so on.
        if (!_resetMails.Admit(world, account->user.id))
            throw Error(ErrorCode::TooManyRequests, "A mail has just been sent. Try again later.");

        // The token carries the account's present generation. ResetPassword raises that number,
        // which is what makes a link work only once.
        const std::string token = _tokens.Issue(
            TokenUse::PasswordReset, {account->user.id, world.Now() + LinkMilliseconds, account->generation});
        const auto send = [=, this] {
            const std::string body = fmt::format(MailText, _resetFormUrl() + "?token=" + token);
            SendMail({account->user.email, "Tovaria: new password / nouveau mot de passe", body}, _options.mail,
                     _options.folder / "outbox");
            exchange.Respond({});
        };
        // Sending can block for as long as the transfer may take, so it goes to a network worker
        // and not into the transaction step. The request is answered from there, once the mail is
        // out.
        world.Afterwards([=, this] { exchange.OnWorker(_network, send); });
    });
}

void Accounts::ServeResetForm(bool posted, const Form& form, const Responder& respond)
{
    // Wraps the responder, so that an error from whichever step, even a refusal by busy workers,
    // reaches the browser as a page.
    const Exchange exchange(_scheduler, [respond](HttpResponse response) {
        respond(response.status == 200 ? std::move(response) : FailurePage(response.status));
    });
    const std::string token = FieldOf(form, "token");
    const std::string password = FieldOf(form, "password");
    exchange.InTransaction([=, this](Transaction& world) {
        // Once verified, the token is one of ours, and so safe to put into the page.
        OwnerOf(world, token, TokenUse::PasswordReset);
        if (!posted)
            return exchange.RespondAfter(world, Page(200, "Choose a new password.", "Choisis un nouveau mot de passe.",
                                                     fmt::format(Fields, token)));
        CheckPassword(password);
        // The password has passed CheckPassword by now; ResetPassword relies on that and does not
        // look again.
        world.Afterwards([=, this] { ResetPassword(exchange, token, password); });
    });
}

void Accounts::ResetPassword(const Exchange& exchange, const std::string& resetToken, const std::string& password)
{
    exchange.OnWorker(_hashing, [=, this] {
        // Hashing is slow by design, so it is done on a worker, before the transaction that stores
        // the result.
        const std::string hash = HashPassword(password, _options.cheapPasswords);
        exchange.InTransaction([=, this](Transaction& world) {
            // Verified a second time, because two posts of the same link can both pass the first
            // check. The one that saves first raises the generation, and the other then fails
            // here.
            Account account = OwnerOf(world, resetToken, TokenUse::PasswordReset);
            account.passwordHash = hash;
            ++account.generation;
            // Without its refresh tokens, no earlier sign-in can be renewed, so whoever knew the
            // old password is out as well.
            account.refreshTokens = Value();
            account.Save(world);
            // Earlier failed attempts would otherwise keep the owner waiting with the new
            // password. The key is the address in lower case.
            _signIns.Forgive(world, text::ToLower(account.user.email));
            exchange.RespondAfter(world, Page(200, "Your password is changed. You can sign in with it in the game.",
                                              "Ton mot de passe est changé. Tu peux te connecter dans le jeu."));
        });
    });
}

} // namespace tov::backend
