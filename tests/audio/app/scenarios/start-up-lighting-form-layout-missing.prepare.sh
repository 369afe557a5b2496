# The lighting form's layout file gone.
rm forms/LEDForm.form
