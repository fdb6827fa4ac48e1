/*
 * Builds the rating window and hands its parts to Player_Rating, which then shows and hides them.
 * The three pages share one dialog: the question with stars and comment, a plain thank-you, and a
 * thank-you with a store button. Nothing is loaded here; Player_Rating::Initialize does that.
 */
#include "game/app/rating/Player_Rating.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
kit::Box AddQuestion(kit::Box window, Player_Rating& rating)
{
    const kit::Box page = window.Column("Question", 28);
    page.Label("Text", kit::Style::Body, "p_rating_question");
    const kit::Box stars = page.Row("Stars", 12);
    // Scores run from 1, while _starImgs is indexed from 0, so the images must be added in this
    // order: score 3 is image 2.
    for (int score = 1; score <= 5; ++score)
    {
        const auto star = stars.Hotspot(fmt::format("Star{}", score)).Size(150, 150);
        // The score is captured by value, because the loop variable is gone by the time of the
        // click.
        star.OnClick(rating, [&rating, score] { rating.HandleClicOnStar(score); });
        star.Picture("Empty", "ui/star_empty");
        // Only this picture is switched by the score; the empty star stays as its background.
        const auto filled = star.Picture("Filled", "ui/star");
        filled.Add<kit::PopIn>();
        rating._starImgs.push_back(filled);
    }
    rating._commentInput =
        page.TextField("Comment", "p_rating_comment").Height(260)->SetMultiline(true).SetMaxLength(500);
    rating._sendBtn = page.Button("Send", "p_rating_send").OnClick(rating, &Player_Rating::HandleClicOnSend);
    return page;
}

kit::Box AddThanks(kit::Box window, std::string name, std::string textId)
{
    const kit::Box page = window.Column(std::move(name), 28);
    page.Icon("Heart", "ui/heart", 220);
    page.Label("Text", kit::Style::Body, std::move(textId));
    return page;
}
} // namespace

Player_Rating& AddRatingWindow(Object& scene)
{
    // The component sits on the parent, so hiding the window's canvas does not deactivate it.
    auto& rating = scene.AddChild("Rating").Add<Player_Rating>();
    const auto window = kit::Dialog(rating.GetObject(), "Window", "p_rating_title");
    kit::AddCloseButton(window).OnClick(rating, &Player_Rating::ClicOnClose);
    rating._ratingPanel = window.canvas;
    rating._questionPanel = AddQuestion(window, rating);
    rating._thankYouPanel = AddThanks(window, "Thanks", "p_rating_thanks");

    const kit::Box redirect = AddThanks(window, "Redirect", "p_rating_thanks_store");
    redirect.Button("Store", "p_rating_store").OnClick(rating, &Player_Rating::HandleClicOnRedirect);
    rating._thankYouRedirectPanel = redirect;
    return rating;
}
} // namespace tov
